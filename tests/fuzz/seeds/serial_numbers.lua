-- Baud rates no int holds.
return { init = function()
  print(pcall(serial.init, 'none', 1e300))
  print(pcall(serial.init, 'none', 0 / 0))
  print(pcall(serial.init, 'none', -1e300))
  print(pcall(serial.setBaudrate, 1, 1e300))
end }
