# Extra build steps of the first generation's model layer (FW_TARGET = fw1_model): the start-up
# check's banner goes through the form framework, whose headers include AGG's.
target_include_directories(${FW_TARGET} PUBLIC ${KORVAN_AGG_INCLUDE})
