// The scroll of a list that keeps what stands above a focus stop and takes no focus itself (a
// heading, a note) in view whenever that stop shows: both generations' frames ask it after
// placing the focus.
#pragma once

// `target`: the scroll the focus asks for; [top, stopBottom): the stop with what stands above
// it; [focusTop, focusBottom): the focused component with its margins; `view`: the height shown.
// All in the list's content. When the focused component leaves no room for the top, the stop
// goes out of view with the rest of it (a list may then end above the frame's bottom).
inline int keepTopWithStop(int target, int top, int stopBottom, int focusTop, int focusBottom, int view) {
  if (target <= top || target >= stopBottom) return target;
  if (focusBottom - top <= view) return top;
  const int past = stopBottom < focusTop ? stopBottom : focusTop;
  return target > past ? target : past;
}

// A list scrolled to its end (`target` at `end`, the scroll that shows its last row at the
// bottom) shows no sliver of a row at its top: the row [rowTop, rowBottom) that the top edge
// would cut goes out of view whole, and the list ends above the frame's bottom. Left as it is
// when that would hide the top of the focus (`focusTop`).
inline int endOnRowEdge(int target, int end, int rowTop, int rowBottom, int focusTop) {
  if (target < end || target <= rowTop || target >= rowBottom || rowBottom > focusTop) return target;
  return rowBottom;
}
