-- Exercises the io table; the test compares the files it writes.
local function init()
  local f = assert(io.open("/Out/data.txt", "w"))
  io.write(f, "line one\n", 42, " ", 1.5, "\r\n", "tail")
  io.close(f)
  local r = assert(io.open("Out/data.txt"))
  print(io.readline(r))
  print(io.readline(r))
  print(io.readline(r))
  print(io.readline(r))
  io.close(r)
  print(#io.readall("Out/data.txt"))
end
return { name = "FileIo", version = "1", init = init }
