-- Drawing with radii and positions at the ends of the integers.
return { init = function()
  system.registerTelemetry(1, 'E', 1, function()
    lcd.drawEllipse(10, 10, math.maxinteger, math.maxinteger)
    lcd.drawEllipse(math.mininteger, math.maxinteger, math.mininteger, 3)
    lcd.drawCircle(0, 0, math.maxinteger)
    lcd.drawRectangle(math.maxinteger, 0, math.maxinteger, math.maxinteger, math.maxinteger)
  end)
end }
