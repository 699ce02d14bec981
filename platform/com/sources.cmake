list(APPEND PLATFORM_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/class_objects.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/com_init.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/dispatch.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/global_memory.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/hglobal_stream.cpp"
)
