// Resource ids of the launcher: dialog templates, the background picture, the icon and
// the skin bitmaps.
#pragma once

#include "platform/types.h"

// Icon group and dialog templates.
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDD_LAUNCHER = 129;
inline constexpr UINT IDD_BACKGROUND = 130;
inline constexpr UINT IDD_CHAT = 131;

// Background picture, resource type "PNG".
inline constexpr UINT IDR_BACKGROUND_PNG = 133;

// Login layout: close and minimise buttons over the background, and their shared mask.
inline constexpr UINT IDB_LOGIN_CLOSE = 143;
inline constexpr UINT IDB_LOGIN_CLOSE_DOWN = 144;
inline constexpr UINT IDB_LOGIN_MASK = 145;
inline constexpr UINT IDB_LOGIN_MIN = 146;
inline constexpr UINT IDB_LOGIN_MIN_DOWN = 147;

// Game layout: title-bar buttons (normal, then pressed and hover) and their shared mask.
inline constexpr UINT IDB_MAXRESTORE = 156;
inline constexpr UINT IDB_MAXRESTORE_DOWN = 157;
inline constexpr UINT IDB_REFRESH = 158;
inline constexpr UINT IDB_REFRESH_DOWN = 159;
inline constexpr UINT IDB_EXIT = 160;
inline constexpr UINT IDB_EXIT_DOWN = 161;
inline constexpr UINT IDB_TITLE_MASK = 162;
inline constexpr UINT IDB_MIN = 163;
inline constexpr UINT IDB_MIN_DOWN = 164;

// Portal buttons: normal, then pressed and hover.
inline constexpr UINT IDB_PORTAL_HOME = 165;
inline constexpr UINT IDB_PORTAL_PAY = 166;
inline constexpr UINT IDB_PORTAL_CS = 167;
inline constexpr UINT IDB_PORTAL_BBS = 168;
inline constexpr UINT IDB_PORTAL_HOME_DOWN = 169;
inline constexpr UINT IDB_PORTAL_PAY_DOWN = 170;
inline constexpr UINT IDB_PORTAL_CS_DOWN = 171;
inline constexpr UINT IDB_PORTAL_BBS_DOWN = 172;

// Window frame pieces, the call button's faces and the chat window's title.
inline constexpr UINT IDB_FRAME_BOTTOM = 200;
inline constexpr UINT IDB_FRAME_LEFT = 201;
inline constexpr UINT IDB_FRAME_CORNER_LEFT = 202;
inline constexpr UINT IDB_TITLE_LEFT = 203;
inline constexpr UINT IDB_FRAME_RIGHT = 204;
inline constexpr UINT IDB_FRAME_CORNER_RIGHT = 205;
inline constexpr UINT IDB_TITLE_RIGHT = 206;
inline constexpr UINT IDB_TITLE_MIDDLE = 207;
inline constexpr UINT IDB_CALL_LIT = 208;
inline constexpr UINT IDB_CALL_DARK = 209;
inline constexpr UINT IDB_CHAT_TITLE_LEFT = 210;

// Controls of the launcher window (129).
inline constexpr UINT IDC_LOGIN_CLOSE = 1302;
inline constexpr UINT IDC_LOGIN_MINIMISE = 1303;
inline constexpr UINT IDC_PORTAL_HOME = 1304;
inline constexpr UINT IDC_PORTAL_PAY = 1305;
inline constexpr UINT IDC_PORTAL_CS = 1306;
inline constexpr UINT IDC_PORTAL_BBS = 1307;
inline constexpr UINT IDC_GAME_EXIT = 1308;
inline constexpr UINT IDC_GAME_MAXRESTORE = 1309;
inline constexpr UINT IDC_CALL = 1310;
inline constexpr UINT IDC_GAME_REFRESH = 1311;
inline constexpr UINT IDC_GAME_MINIMISE = 1313;
inline constexpr UINT IDC_EXPLORER = 1328;
inline constexpr UINT IDC_WELCOME = 1332;
inline constexpr UINT IDC_TITLE_CORNER_LEFT = 1202;
inline constexpr UINT IDC_TITLE_LEFT = 1203;
inline constexpr UINT IDC_TITLE_CORNER_RIGHT = 1205;
inline constexpr UINT IDC_TITLE_RIGHT = 1206;

// Controls of the chat window (131).
inline constexpr UINT IDC_CHAT_EXPLORER = 1031;
inline constexpr UINT IDC_CHAT_HIDE = 1312;
inline constexpr UINT IDC_CHAT_CORNER_LEFT = 1316;
inline constexpr UINT IDC_CHAT_TITLE_LEFT = 1317;
inline constexpr UINT IDC_CHAT_CORNER_RIGHT = 1319;
inline constexpr UINT IDC_CHAT_TITLE_RIGHT = 1320;
inline constexpr UINT IDC_CHAT_NOTICE = 1331;
