# Extra build steps of the first generation's devices area (included with FW_TARGET = fw1_devices).

# The servo telemetry decoder shows status messages through the form header, which draws with AGG.
target_include_directories(${FW_TARGET} PUBLIC ${KORVAN_AGG_INCLUDE})
