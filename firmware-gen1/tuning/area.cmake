# Extra build steps of the first generation's fine-tuning forms (FW_TARGET = fw1_tuning): the
# form framework's headers include AGG's.
target_include_directories(${FW_TARGET} PUBLIC ${KORVAN_AGG_INCLUDE})
# The curve views own a polygon renderer and destroy it here: its AGG containers must free
# through the same allocator the renderer's own sources use (firmware-gen1/ui/area.cmake).
target_include_directories(${FW_TARGET} PUBLIC ${CMAKE_SOURCE_DIR}/firmware/ui/agg)
target_compile_definitions(${FW_TARGET} PUBLIC AGG_CUSTOM_ALLOCATOR)
