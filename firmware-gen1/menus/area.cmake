# Extra build steps of the first generation's menus (FW_TARGET = fw1_menus): the form
# framework's headers include AGG's.
target_include_directories(${FW_TARGET} PUBLIC ${KORVAN_AGG_INCLUDE})
