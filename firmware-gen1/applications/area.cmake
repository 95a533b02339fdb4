# Extra build steps of the applications only the first generation has, the games and the FM
# tuner (FW_TARGET = fw1_applications): the form framework's headers include AGG's.
target_include_directories(${FW_TARGET} PUBLIC ${KORVAN_AGG_INCLUDE})
