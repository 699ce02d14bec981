// Everything the launcher's classes use of the application framework.
#pragma once

#include "platform/framework/application.h"
#include "platform/framework/controls.h"
#include "platform/framework/cstring.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/framework/geometry.h"
#include "platform/framework/window_object.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "platform/window/common_controls.h"
#include "platform/window/window_api.h"
