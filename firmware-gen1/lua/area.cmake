# Extra build steps of the first generation's Lua area (FW_TARGET = fw1_lua): the state is the
# interpreter that the second generation's runtime links (cmake/Lua.cmake).
target_link_libraries(${FW_TARGET} PUBLIC korvan_lua)
