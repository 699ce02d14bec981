// httplib listens with a backlog of 5: a burst of connections overflows it and the kernel
// drops new ones for a second at a time. Listening again on the bound socket widens it.
#pragma once

#include <httplib.h>
#include <sys/socket.h>

namespace vorlane::demo_operator {

class BacklogServer : public httplib::Server {
public:
    // Call after binding; false when the socket refuses.
    bool widen_backlog(int backlog) { return ::listen(svr_sock_, backlog) == 0; }
};

}  // namespace vorlane::demo_operator
