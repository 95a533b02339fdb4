return {
  name = "FailInit",
  init = function() error("cannot start") end,
  loop = function() print("FailInit loop") end,
  destroy = function() print("FailInit destroy") end,
}
