# The Lua runtime links the interpreter and LuaSocket (cmake/Lua.cmake), built once.
target_link_libraries(${FW_TARGET} PUBLIC korvan_lua)
