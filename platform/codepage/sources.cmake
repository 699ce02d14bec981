# Sources of the code page conversions, part of the platform library.
set(PLATFORM_CODEPAGE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ansi_code_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/code_page_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codepage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/iconv_conversion.cpp)
list(APPEND PLATFORM_SOURCES ${PLATFORM_CODEPAGE_SOURCES})
