# Extra build steps of the first generation's telemetry area (included with FW_TARGET = fw1_telemetry).

# Its sources show status messages through the form header, which draws with AGG.
target_include_directories(${FW_TARGET} PUBLIC ${KORVAN_AGG_INCLUDE})

# The data graph owns a polygon renderer and destroys it here: its AGG containers must free
# through the same allocator the renderer's own sources use (firmware-gen1/ui/area.cmake).
target_include_directories(${FW_TARGET} PUBLIC ${CMAKE_SOURCE_DIR}/firmware/ui/agg)
target_compile_definitions(${FW_TARGET} PUBLIC AGG_CUSTOM_ALLOCATOR)
