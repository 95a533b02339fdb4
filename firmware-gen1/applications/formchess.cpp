/*
 * Runs a chess game on a form: buttons and the stick move a cursor, ENTER chooses moves, and a
 * timer tick drives the computer's side. The value of state says whose step comes next; a user
 * move goes through convert_input and userMove, which hands over to COMPUTER_TURN. The tick then
 * searches a copy of the engine on a worker thread and, once done_ is set, finishSearch copies the
 * engine back and plays the move. The worker uses searchEngine_, searchMove_, stop_ and done_, so
 * the form can draw from engine meanwhile. Code that replaces or rewinds the position calls
 * cancelSearch first.
 */
#include "applications/formchess.h"

#include "runtime/colorprofile.h"
#include "ui/displayadapter.h"
#include "ui/formmanager.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

constexpr int kPieceSize = 18;
// A row of 18 pixels takes 3 bytes (24 bits), whose last 6 bits stay 0; a piece therefore takes 54
// bytes.
constexpr int kPieceBytes = 3 * kPieceSize;

// The pieces, pawn to king: '#' the drawn shape, '.' inside the silhouette, ' ' outside it.
constexpr const char* kArt[6][kPieceSize] = {
    {"                  ",
     "                  ",
     "                  ",
     "       ####       ",
     "      #....#      ",
     "      #....#      ",
     "      #....#      ",
     "       #..#       ",
     "      #....#      ",
     "       #..#       ",
     "       #..#       ",
     "      #....#      ",
     "     #......#     ",
     "    #........#    ",
     "    #........#    ",
     "    ##########    ",
     "                  ",
     "                  "},
    {"                  ",
     "      # #         ",
     "     #.#.##       ",
     "    #......##     ",
     "   #.........#    ",
     "  #...#.......#   ",
     "  #...........#   ",
     "   #####......#   ",
     "      #.......#   ",
     "     #........#   ",
     "    #.........#   ",
     "    #........#    ",
     "     #......#     ",
     "     #......#     ",
     "    #........#    ",
     "   #..........#   ",
     "   ############   ",
     "                  "},
    {"                  ",
     "        ##        ",
     "       #..#       ",
     "        ##        ",
     "       #..#       ",
     "      #..#.#      ",
     "     #..#...#     ",
     "     #.#....#     ",
     "     #......#     ",
     "      #....#      ",
     "       #..#       ",
     "      ######      ",
     "       #..#       ",
     "      #....#      ",
     "   ###......###   ",
     "  #............#  ",
     "  ##############  ",
     "                  "},
    {"                  ",
     "                  ",
     "   ### #### ###   ",
     "   #.# #..# #.#   ",
     "   #.###..###.#   ",
     "   #..........#   ",
     "    ##########    ",
     "     #......#     ",
     "     #......#     ",
     "     #......#     ",
     "     #......#     ",
     "     #......#     ",
     "    ##########    ",
     "   #..........#   ",
     "  #............#  ",
     "  ##############  ",
     "                  ",
     "                  "},
    {"                  ",
     "  ##    ##    ##  ",
     "  ##    ##    ##  ",
     "   #   #..#   #   ",
     "   #.# #..# #.#   ",
     "   #..##..##..#   ",
     "   #..........#   ",
     "    #........#    ",
     "    #........#    ",
     "     ########     ",
     "      #....#      ",
     "      #....#      ",
     "     #......#     ",
     "    #........#    ",
     "   #..........#   ",
     "  #............#  ",
     "  ##############  ",
     "                  "},
    {"        ##        ",
     "      ######      ",
     "        ##        ",
     "   ###  ##  ###   ",
     "  #...##..##...#  ",
     "  #....#..#....#  ",
     "  #.....##.....#  ",
     "  #............#  ",
     "   #..........#   ",
     "    #........#    ",
     "     ########     ",
     "     #......#     ",
     "     #......#     ",
     "    #........#    ",
     "   #..........#   ",
     "  #............#  ",
     "  ##############  ",
     "                  "},
};

// One-bit images, 3 bytes a row, most significant bit first: the shape, and the mask (the
// area outside the silhouette).
struct PieceImages {
  uint8_t shape[6][kPieceBytes];
  uint8_t mask[6][kPieceBytes];
};

// Packs the drawings into bits while compiling. A '.' sets a bit in neither image, so the
// silhouette's inside is what both leave clear.
constexpr PieceImages makeImages() {
  PieceImages images{};
  for (int kind = 0; kind < 6; ++kind) {
    for (int row = 0; row < kPieceSize; ++row) {
      const char* line = kArt[kind][row];
      for (int col = 0; col < kPieceSize; ++col) {
        // A constant expression cannot throw, so a row of the wrong length stops the build.
        if (!line[col]) throw "a row of a piece is too short";
        // Column 10, for example, goes to byte 1 of its row as 0x80 >> 2 = 0x20.
        const uint8_t bit = uint8_t(0x80u >> (col % 8));
        if (line[col] == '#') images.shape[kind][row * 3 + col / 8] |= bit;
        if (line[col] == ' ') images.mask[kind][row * 3 + col / 8] |= bit;
      }
      if (line[kPieceSize]) throw "a row of a piece is too long";
    }
  }
  return images;
}

constexpr PieceImages kImages = makeImages();
constexpr const uint8_t (&Pieces)[6][kPieceBytes] = kImages.shape;
constexpr const uint8_t (&PiecesMasks)[6][kPieceBytes] = kImages.mask;

// Indexed by promotionChoice. The order is that of ChessEngine::Kind from KNIGHT on, which
// buttonClicked relies on when it adds 2 to the choice.
const char* const kPromotionNames[4] = {"Knight", "Bishop", "Rook  ", "Queen "};

// Replaces the top byte and keeps the rest: 0xFF102030 with alpha 192 becomes 0xC0102030.
uint32_t withAlpha(uint32_t colour, uint8_t alpha) {
  return (colour & 0x00FFFFFFu) | uint32_t(alpha) << 24;
}

}  // namespace

FormChess::FormChess() {
  Frame* panel = new Frame(135, 180, 5, false, true);
  panel->setBorder(BORDER_RECT);
  contentLeft = 185;
  contentTop = 5;
  formFlags |= CONTENT_OPAQUE;
  // The rows have to be added in the order of PanelRow, because panelCommand gets the panel's
  // focusedIndex as its row number.
  panel->addComponent(new LinkSmall("Undo ", 125, false, 2, 0));
  panel->addComponent(new LinkSmall("New as White", 125, false, 2, 0));
  panel->addComponent(new LinkSmall("New as Black", 125, false, 2, 0));
  Row* levelRow = new Row(2);
  levelRow->addComponent(new Label("Level", 0), 70);
  // The box shows the level the search uses.
  levelBox = new Intbox(1, 5, int16_t(level), 1, 1, nullptr, 0);
  levelBox->callback = valueChangedCallback;
  levelBox->callbackContext = this;
  levelRow->addComponent(levelBox, 55);
  panel->addComponent(levelRow);
  panel->addComponent(new LinkSmall("Quit ", 125, false, 2, 0));
  panel->addComponent(new Spacer(135, 30));
  delete content;
  setComponent(panel);
  panel->setFocus(true, 0);
  engine.level = level;
  // The state stays NO_GAME here, so the board is drawn without a cursor until a game is started
  // from the panel.
  engine.chess_init();
}

FormChess::~FormChess() {
  // The worker uses members of this form, and destroying a std::thread that is still joinable ends
  // the program, so it has to be joined here.
  cancelSearch();
  Form::setStatusMessage(static_cast<const char*>(nullptr), 0);
}

Form* FormChess::instance(void*) { return new FormChess(); }

void FormChess::valueChangedCallback(void* form, FormComponent*) {
  FormChess* c = static_cast<FormChess*>(form);
  // Stored in the form alone; startSearch copies it into the search engine, so a change made while
  // the computer thinks counts from its next search.
  c->level = c->levelBox->value;
}

// The board is not turned for Black. The cursor starts on the user's own pawn row instead: row 1
// for White (index 74 in column 3), row 6 for Black (index 24).
void FormChess::new_game(int colour) {
  engine.chess_init();
  cursorCol = 3;
  cursorRow = 6;
  engine.sideToMove = 1;
  if (colour == 1) {
    engine.computerSide = -1;
    cursorRow = 1;
  } else {
    engine.computerSide = 1;
  }
  gameOver = false;
}

int FormChess::get_piece(int col, int row) const {
  // Row 0 at the bottom is row 8 of the engine's board: column 0, row 0 gives index 81, and column
  // 7, row 7 gives 18.
  const int sq = square(col, row);
  return engine.colours[sq] == -1 ? -engine.pieces[sq] : engine.pieces[sq];
}

// A quick test of the target alone: it refuses a square holding a piece of the side to move. With
// White to move, a black knight gives -2 * 1 and passes, an empty square gives 0 and passes, a
// white pawn gives 1 and fails. Whether the piece can go there is settled by convert_input.
bool FormChess::check_validmove(int, int to) const {
  const int sq = to;
  const int v = engine.colours[sq] == -1 ? -engine.pieces[sq] : engine.pieces[sq];
  return v * engine.sideToMove <= 0;
}

// Looks the input up among the pseudo-legal moves, so the king's safety is still open until
// apply_move. Besides the returned move it reports through moveFound, and it switches state to
// PROMOTION when a pawn reaches an end row. If get_moves fails, its list is empty and nothing is
// found.
ChessMove FormChess::convert_input(int from, int to) {
  engine.get_moves(engine.sideToMove, 0);
  for (int i = engine.listStart[0]; i < engine.listStart[1]; ++i) {
    // The first match is enough even if promotions to different pieces share both squares, since
    // buttonClicked overwrites special with the user's choice.
    const ChessMove& m = engine.moveStore[i];
    if (m.from != from || m.to != to) continue;
    moveFound = true;
    const int toRow = 8 - to / 10;  // as the cursor counts rows
    if (engine.pieces[from] == ChessEngine::PAWN && (toRow == 0 || toRow == 7)) state = PROMOTION;
    return m;
  }
  moveFound = false;
  return ChessMove{0, ChessEngine::kNotFound, uint8_t(from), uint8_t(to)};
}

void FormChess::print_yourmove() {
  status.assign(engine.check_incheck() ? "Check!Your turn" : "Your turn      ");
}

void FormChess::game_over() {
  state = GAME_OVER;
  gameOver = true;
  // On a mate or stalemate the side to move is the one without a legal move, so in a checkmate the
  // other side has won.
  const bool whiteToMove = engine.sideToMove == 1;
  switch (engine.result) {
    case ChessEngine::CHECKMATE: status.assign(whiteToMove ? "Black wins!     " : "White wins!     "); break;
    case ChessEngine::STALEMATE: status.assign(whiteToMove ? "White stalemate" : "Black stalemate"); break;
    default: status.assign("Draw!"); break;
  }
  Form::setStatusMessage(&status, 2);
}

void FormChess::userMove(const ChessMove& move) {
  // A refused move leaves state as it was. In SELECT_TARGET the user can thus try another target,
  // and the PROMOTION branch of buttonClicked recognises the refusal by the unchanged state.
  if (!engine.apply_move(move)) return;
  selectNone();
  state = COMPUTER_TURN;
  // timerCallback sets this flag after its search step, so the search starts on the second tick
  // from now.
  mayMove = 0;
  status.assign("Busy");
  // Comes after state is set, because game_over has to be able to replace COMPUTER_TURN with
  // GAME_OVER.
  engine.check_checkmate();
  if (engine.result != ChessEngine::RUNNING) game_over();
}

void FormChess::startSearch() {
  // The copy is taken before the thread exists; from then on the two engines are independent until
  // finishSearch.
  searchEngine_ = engine;
  searchEngine_.level = level;
  searchEngine_.stop = &stop_;
  stop_.store(false);
  // Both flags are reset before the thread starts. A stop_ left over from a cancelled search would
  // end this one at once, and an old done_ would make the next tick take a move that is not there
  // yet.
  done_.store(false);
  searchStarted_ = true;
  worker_ = std::thread([this] {
    searchMove_ = searchEngine_.computer_move();
    // The release store pairs with the acquire load in timerCallback: a tick that sees done_ also
    // sees searchMove_ and the searched engine complete.
    done_.store(true, std::memory_order_release);
  });
}

// Joins without clearing searchStarted_, so the next tick finds done_ set and plays the move
// instead of starting a second search.
void FormChess::waitForSearch() {
  if (worker_.joinable()) worker_.join();
}

// Ends the search and drops its move; engine still holds the position from before the search. The
// join waits until the search has noticed stop_. Without a thread this just clears the flag.
void FormChess::cancelSearch() {
  searchStarted_ = false;
  if (!worker_.joinable()) return;
  stop_.store(true);
  worker_.join();
}

void FormChess::finishSearch() {
  // After the acquire load the worker has at most its return left, so this join is short. It also
  // makes worker_ free to be assigned again; assigning to a joinable std::thread would end the
  // program.
  waitForSearch();
  searchStarted_ = false;
  // The search leaves the position as it found it; what it learned (the best moves of each
  // depth) stays for the next one.
  searchEngine_.stop = nullptr;
  // This overwrites the whole game state, which is why undo and a new game cancel the search
  // before they change engine.
  engine = searchEngine_;
  status.assign("");
  selectNone();
  // Index 0 is a border square, so a from of 0 is taken as no move.
  const bool legal = searchMove_.from != 0 && engine.apply_move(searchMove_);
  if (legal) engine.check_checkmate();
  if (engine.result != ChessEngine::RUNNING) {
    game_over();
  } else {
    state = SELECT_PIECE;
    print_yourmove();
  }
}

bool FormChess::timerCallback() {
  // Polled once a tick: the first pass starts the search, later ones wait without blocking until
  // done_ is set.
  if (state == COMPUTER_TURN && mayMove) {
    if (!searching()) startSearch();
    else if (done_.load(std::memory_order_acquire)) finishSearch();
  }
  int h, v;
  games::readStick(&h, &v);
  switch (games::stickDirection(h, v)) {
    case games::STICK_LEFT: stickCommand = 1; break;
    case games::STICK_RIGHT: stickCommand = 2; break;
    case games::STICK_DOWN: stickCommand = 3; break;
    case games::STICK_UP: stickCommand = 4; break;
    default: stickCommand = 0; break;
  }
  // Set after the search step above, so a turn handed over with mayMove = 0 is picked up one tick
  // later.
  mayMove = 1;
  // A push acts at once; held, it acts again every eighth tick.
  if ((blink & 7) != 7 && (movedLast || stickCommand == 0)) {
    // blink counts both the cursor's flashing and the stick's repeat. A cursor move sets it to 0,
    // and a held stick gets past the test again when it reaches 7.
    blink = uint8_t((blink + 1) % 30);
    return true;
  }
  if (state == PROMOTION) {
    const uint8_t before = promotionChoice;
    // The choice stops at knight (0) and queen (3) and does not wrap round.
    if (stickCommand == 1 && promotionChoice > 0) --promotionChoice;
    if (stickCommand == 2 && promotionChoice < 3) ++promotionChoice;
    status.assign("Promote: ");
    status.append(kPromotionNames[promotionChoice]);
    movedLast = promotionChoice != before;
    blink = uint8_t((blink + 1) % 30);
    return true;
  }
  bool moved = false;
  if (stickCommand == 3 && cursorRow > 0) --cursorRow, moved = true;
  if (stickCommand == 4 && cursorRow < 7) ++cursorRow, moved = true;
  if (stickCommand == 1 && cursorCol > 0) --cursorCol, moved = true;
  if (stickCommand == 2 && cursorCol < 7) ++cursorCol, moved = true;
  if (moved) {
    movedLast = 1;
    blink = 0;
  } else {
    movedLast = 0;
    blink = uint8_t((blink + 1) % 30);
  }
  return true;
}

void FormChess::undoCommand() {
  if (state == NO_GAME) {
    showPanel(false);
    return;
  }
  // Back to the user's turn: the computer's reply and the user's move before it, or only the
  // user's move when the computer has not answered it (a mate or draw, or while it thinks).
  const int count = engine.sideToMove == engine.computerSide ? 1 : 2;
  // Checked before the search is cancelled, so an undo that is not possible leaves the computer
  // thinking. When the user has Black and the computer has just opened, count is 2 with one
  // half-move recorded, and nothing is taken back.
  if (engine.recordedMoves() >= count) {
    cancelSearch();
    for (int i = 0; i < count; ++i) engine.undo_move();
    selectNone();
    state = SELECT_PIECE;
    engine.sideToMove = int8_t(-engine.computerSide);
    print_yourmove();
  }
  showPanel(false);
}

void FormChess::panelCommand(int row) {
  switch (row) {
    case ROW_UNDO: undoCommand(); break;
    case ROW_NEW_WHITE:
      // Must come before new_game: a search of the old game left running would later be copied
      // over the new position.
      cancelSearch();
      new_game(1);
      state = SELECT_PIECE;
      selectNone();
      print_yourmove();
      showPanel(false);
      break;
    case ROW_NEW_BLACK:
      cancelSearch();
      new_game(-1);
      // The computer has White here, so the game begins with its search.
      state = COMPUTER_TURN;
      selectNone();
      mayMove = 0;
      status.assign("Busy");
      showPanel(false);
      break;
    case ROW_LEVEL:
      // Relies on the order of State: the values up to PROMOTION are the steps of the user's turn.
      // A half-entered move is dropped.
      if (state <= PROMOTION) {
        selectNone();
        state = SELECT_PIECE;
        print_yourmove();
      } else if (state != COMPUTER_TURN) {
        showPanel(false);
      }
      break;
    case ROW_QUIT: removeForm(); break;
    default: break;
  }
}

bool FormChess::buttonClicked(ButtonCode code, int) {
  if (panelKey(code)) return true;
  const bool shown = content->isVisible();
  switch (code) {
    case BTN_UP:
    case BTN_DOWN: {
      if (shown) return false;
      // stepCell gets the squares numbered from the top left, row by row. Column 3, row 1 is 3 + 8
      // * 6 = 51, and 51 converts back to column 3, row 7 - 6 = 1.
      const int e = stepCell(cursorCol + 8 * (7 - cursorRow), code, 64);
      // At 29 the cursor is in its visible phase and the next tick wraps to 0, so it stays in
      // sight after a key step.
      blink = 29;
      cursorCol = uint8_t(e % 8);
      cursorRow = uint8_t(7 - e / 8);
      return true;
    }
    case BTN_ENTER:
      break;
    default:
      return false;
  }
  if (shown) {
    panelCommand(content->focusedIndex);
    return true;
  }
  const int here = square(cursorCol, cursorRow);
  switch (state) {
    case SELECT_PIECE:
      if (engine.colours[here] == engine.sideToMove && engine.pieces[here]) {
        fromCol = cursorCol;
        fromRow = cursorRow;
        shownCol = int8_t(cursorCol);
        shownRow = int8_t(cursorRow);
        state = SELECT_TARGET;
        status.assign("Select target");
      }
      break;
    case SELECT_TARGET: {
      const int from = square(fromCol, fromRow);
      // ENTER on the chosen piece itself gives up the choice.
      if (here == from) {
        selectNone();
        state = SELECT_PIECE;
        print_yourmove();
      } else if (check_validmove(from, here)) {
        const ChessMove m = convert_input(from, here);
        // convert_input may just have changed state, so this must be tested after the call. A
        // target that is not found leaves the user in SELECT_TARGET.
        if (state == PROMOTION) {
          held = m;
          promotionChoice = 3;
          status.assign("Promote: ");
          status.append(kPromotionNames[promotionChoice]);
        } else if (moveFound) {
          userMove(m);
        }
      }
      break;
    }
    case PROMOTION:
      // Turns the choice into a ChessEngine::Kind: 0 becomes KNIGHT (2), 3 becomes QUEEN (5).
      held.special = uint8_t(promotionChoice + 2);
      if (moveFound) userMove(held);
      // A promotion that leaves the king in check is refused: back to choosing the target.
      if (state == PROMOTION) {
        state = SELECT_TARGET;
        status.assign("Select target");
      }
      break;
    default:
      break;
  }
  if (state != PROMOTION)
    if (FormManager* m = FormManager::instance(nullptr)) m->ignoreHeldKeys = 1;
  return true;
}

void FormChess::draw_board(DisplayAdapter* a) {
  a->setColor(GetColor(1));
  a->rectangle(8, 8, 185, 185);
  a->rectangle(4, 4, 193, 193);
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < 8; ++i) {
      // Squares are 23 pixels apart, and y falls as the row rises, so row 0 is at the bottom (y
      // 172) and row 7 at the top (y 11).
      const int x = 11 + 23 * i, y = 172 - 23 * j;
      // Equal parity is dark, which makes the bottom left corner (0, 0) a dark square.
      const bool dark = (i % 2) == (j % 2);
      if (dark) {
        a->setColor(GetColor(2));
        a->filledRectangle(x - 2, y - 2, 22, 22);
      }
      if (state == NO_GAME || i != cursorCol || j != cursorRow || (blink >= 8 && blink <= 24))
        continue;
      a->setColor(GetColor(4));
      if (dark) a->invertedRectangle(x - 1, y - 1, 20, 20);
      else a->rectangle(x - 1, y - 1, 20, 20);
      a->setColor(255, 0, 0, 128);
      a->filledRectangle(x, y, 18, 18);
    }
  }
}

// The sign of piece is its colour. The silhouette is laid down as a filled block, and the mask
// then paints the area around it in the square's own colour. A white piece on a light square needs
// neither, as the background already fits. The selected piece gets that surrounding area in
// another colour.
void FormChess::draw_piece(DisplayAdapter* a, int col, int row, int piece) {
  if (piece == 0) return;
  const int x = 11 + 23 * col, y = 172 - 23 * row;
  const bool dark = (col % 2) == (row % 2);
  const bool selected = col == shownCol && row == shownRow;
  const int kind = piece < 0 ? -piece : piece;
  const uint8_t* shape = Pieces[kind - 1];
  const uint8_t* mask = PiecesMasks[kind - 1];
  const uint32_t white = 0xFFFFFFFFu, black = 0xFF000000u;
  if (piece > 0) {
    if (dark) {
      a->setColor(white);
      a->filledRectangle(x, y, kPieceSize, kPieceSize);
    }
    a->setColor(GetColor(2));
    a->bitmap(shape, x, y, kPieceSize, kPieceSize, 0);
    if (dark) a->bitmap(mask, x, y, kPieceSize, kPieceSize, 64);
    if (selected) {
      a->setColor(GetColor(4));
      a->bitmap(mask, x, y, kPieceSize, kPieceSize, 80);
    }
  } else {
    a->setColor(black);
    a->filledRectangle(x, y, kPieceSize, kPieceSize);
    a->setColor(withAlpha(GetColor(6), 192));
    a->bitmap(shape, x, y, kPieceSize, kPieceSize, 8);
    a->setColor(dark ? GetColor(2) : white);
    a->bitmap(mask, x, y, kPieceSize, kPieceSize, dark ? 64 : 32);
    if (selected) {
      a->setColor(GetColor(4));
      a->bitmap(mask, x, y, kPieceSize, kPieceSize, 48);
    }
  }
}

void FormChess::draw_popboard(DisplayAdapter* a) {
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) draw_piece(a, col, row, get_piece(col, row));
}

void FormChess::printForm(DisplayAdapter* a) {
  // The board goes first because its squares and cursor fill the area the pieces are drawn on.
  draw_board(a);
  draw_popboard(a);
  a->setColor(GetColor(1));
  a->string(205, 10, status, 0);
}
