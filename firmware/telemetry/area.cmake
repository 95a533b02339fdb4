# Extra build steps of the telemetry forms (included with FW_TARGET set): the data graph draws
# through the polygon renderer, which needs the display library's include paths.
target_link_libraries(${FW_TARGET} PUBLIC fw2_ui)
