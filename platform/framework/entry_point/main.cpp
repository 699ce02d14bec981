// The program's entry point: runs the application object.
#include "platform/framework/application.h"

int main() {
    return platform::RunApplication();
}
