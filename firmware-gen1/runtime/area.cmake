# Extra build steps of the first generation's runtime (included with FW_TARGET = fw1_runtime).

# Screenshots are encoded as PNG.
find_library(KORVAN_LODEPNG_LIBRARY lodepng REQUIRED)
target_link_libraries(${FW_TARGET} PUBLIC ${KORVAN_LODEPNG_LIBRARY})
