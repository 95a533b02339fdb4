# The Lua runtime links the interpreter and LuaSocket (cmake/Lua.cmake), built once.
target_link_libraries(${FW_TARGET} PUBLIC korvan_lua)
# The lcd table's renderers use the display library's polygon rasteriser (AGG headers).
find_path(KORVAN_AGG_INCLUDE agg_basics.h PATH_SUFFIXES agg2 REQUIRED)
target_include_directories(${FW_TARGET} PRIVATE ${KORVAN_AGG_INCLUDE} ${CMAKE_CURRENT_SOURCE_DIR}/ui/agg)
target_compile_definitions(${FW_TARGET} PRIVATE AGG_CUSTOM_ALLOCATOR)
