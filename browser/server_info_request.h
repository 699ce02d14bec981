// The signed request for the player's server information, sent as a navigation of the chat
// window's browser; its reply is read when that page has loaded.
#pragma once

#include "browser/gs_explorer.h"
#include "platform/framework/framework.h"

// Asks the platform for the server named by the "skey=" value of the game page's address.
// An address without that marker sends nothing.
void RequestServerInfo(CGsExplorer& browser, CString pageUrl);
