// The user-menu editor driven by keys: every change reaches the model inside its editing
// bracket and marks it modified, so the model file gets it at the next save.
#include "menus/formusermenu.h"
#include "menus_fixture.h"
#include "model/model.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {
std::vector<int> codesOf(Model* m) {
  std::vector<int> out;
  for (int i = 0; i < m->userMenu.count; ++i) out.push_back(m->userMenu.data[i]);
  return out;
}
}  // namespace

TEST_F(MenusTest, UserMenuAllAddAndTheFullList) {
  m->stateWord = 1;
  m->changed = 0;
  FormUserMenu* form = new FormUserMenu();
  runScript(form, {{2, BUTTON_F5}, {4, BUTTON_F3}, {6, BUTTON_F3}, {8, BUTTON_F3}}, 12);
  const std::vector<int> codes = codesOf(m);
  ASSERT_EQ(codes.size(), 57u);
  EXPECT_EQ(codes.front(), MENU_SELECT_MODEL);
  EXPECT_EQ(codes[54], MENU_TELEMETRY_CONTROLS);
  EXPECT_EQ(codes[55], 0);
  EXPECT_EQ(codes[56], 0);
  EXPECT_EQ(m->changed, 1);
}

TEST_F(MenusTest, UserMenuMovesDeletesAndChoicesMarkTheModel) {
  m->stateWord = 1;
  for (uint8_t c : {8, 11, 19}) m->userMenu.append(c);
  m->changed = 0;
  // Row 0 down (F1): 11, 8, 19; then F4 deletes the row now focused (row 1, the 8).
  runScript(new FormUserMenu(), {{2, BUTTON_F1}, {4, BUTTON_F4}}, 8);
  EXPECT_EQ(codesOf(m), (std::vector<int>{11, 19}));
  EXPECT_EQ(m->changed, 1);

  // A new choice in the first row is stored at its place.
  m->changed = 0;
  FormUserMenu* form = new FormUserMenu();
  runScript(form, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_UP}, {8, BUTTON_ENTER}}, 16);
  ASSERT_EQ(m->userMenu.count, 2);
  EXPECT_NE(m->userMenu.data[0], 11);
  EXPECT_EQ(m->userMenu.data[1], 19);
  EXPECT_EQ(m->changed, 1);
}

TEST_F(MenusTest, UserMenuStoredCodeWithoutAChoiceShowsTheFirstChoice) {
  m->userMenu.append(54);
  FormUserMenu form;
  Row* row = static_cast<Row*>(form.children.data[0]);
  EXPECT_EQ(static_cast<Selectbox*>(row->children[1])->selected, 0);
  EXPECT_EQ(m->userMenu.data[0], 54);  // kept until a choice is made
}
