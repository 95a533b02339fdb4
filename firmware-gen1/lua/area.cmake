# Extra build steps of the first generation's Lua area (FW_TARGET = fw1_lua): the second
# generation's runtime and tables compiled again against this generation's headers, over the
# one interpreter both link (cmake/Lua.cmake) and the polygon renderer's buffer types.
target_link_libraries(${FW_TARGET} PUBLIC korvan_lua)
target_include_directories(${FW_TARGET} PRIVATE ${KORVAN_AGG_INCLUDE} ${CMAKE_SOURCE_DIR}/firmware/ui/agg)
target_compile_definitions(${FW_TARGET} PRIVATE AGG_CUSTOM_ALLOCATOR)
