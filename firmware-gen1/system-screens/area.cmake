# Extra build steps of the first generation's system screens (FW_TARGET = fw1_system-screens):
# the form framework's headers include AGG's.
target_include_directories(${FW_TARGET} PUBLIC ${KORVAN_AGG_INCLUDE})
