// The model memory's list on real files: pages, headers, exchanging and removing models.
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "menus/modellist.h"
#include "menus_fixture.h"
#include "model/model.h"

namespace {

// Returns a std::string so that EXPECT_EQ compares characters and not addresses. The index is not
// checked, so tests assert page->count before they call it.
std::string fileOf(const Vector<ModelListItem>& page, int i) { return page.data[i].fileName; }

}  // namespace

TEST_F(MenusTest, PagesFollowTheFileNamesWithHeadersAndNeighbours) {
  for (int i = 1; i <= 23; ++i) {
    char file[32];
    snprintf(file, sizeof file, "%04dM%02d.jsn", i, i);
    // The loop number goes into the file number, the name and the type, so one item can be checked
    // against its place: i = 1 gives 0001M01.jsn, "Model 1" and type 1 + 1 % 4 = 2.
    putModel(file, "Model " + std::to_string(i), 1 + i % 4);
  }
  // Two decoys in the folder: one with another extension, one with the right extension but a much
  // longer name. The total of 23 below proves that neither is listed, and since 0099 would sort
  // last, it would also show up on the second page.
  testhost::writeFile("Model/notes.txt", "not a model");
  testhost::writeFile("Model/0099AVeryLongName.jsn", modelText("long", 1));
  int total = 0;
  ModelListItem previous, next;
  // The first argument counts from 0 while position counts from 1: start 0 yields positions from
  // 1, start 20 yields 21 to 23. The total and both neighbours are outputs, and the returned page
  // belongs to the caller, who must delete it.
  Vector<ModelListItem>* page = getModels(0, &total, &previous, &next, true);
  EXPECT_EQ(total, 23);
  ASSERT_EQ(page->count, kModelPageSize);
  EXPECT_EQ(fileOf(*page, 0), "0001M01.jsn");
  EXPECT_STREQ(page->data[0].name.data, "Model 1");
  EXPECT_EQ(page->data[0].type, 2);
  EXPECT_EQ(page->data[0].position, 1);
  EXPECT_NE(page->data[0].date, 0);
  // Position 0 marks a neighbour that does not exist, here because nothing comes before the first
  // page. A real neighbour is the nearest item outside the page: 21 after the first page, 20
  // before the second.
  EXPECT_EQ(previous.position, 0);
  EXPECT_EQ(next.position, 21);
  EXPECT_STREQ(next.fileName, "0021M21.jsn");
  delete page;

  page = getModels(20, &total, &previous, &next, true);
  // The last page is short: 23 models minus the 20 skipped leave 3, and count says so instead of
  // the page being padded.
  ASSERT_EQ(page->count, 3);
  EXPECT_EQ(page->data[2].position, 23);
  EXPECT_EQ(previous.position, 20);
  EXPECT_EQ(next.position, 0);
  delete page;
}

TEST_F(MenusTest, SwapMovesTheModelsWithTheirFilesAndTheCurrentModelFollows) {
  putModel("0003Abcd.jsn", "First", 2);
  putModel("0004Efgh.jsn", "Second", 4);
  // The contents are kept before the exchange because both names vanish from the folder;
  // afterwards they are compared byte for byte under the new names.
  const std::string first = testhost::readFile("Model/0003Abcd.jsn");
  const std::string second = testhost::readFile("Model/0004Efgh.jsn");
  // The current model's file name is held twice, in the settings and in the model itself. Both are
  // set here because the exchange has to update both; with only one updated, a later save would go
  // to a different file than the settings name.
  config.setModelFile("0003Abcd.jsn");
  strcpy(m->fileName, "0003Abcd.jsn");
  int total = 0;
  ModelListItem previous, next;
  Vector<ModelListItem>* page = getModels(0, &total, &previous, &next, true);
  ASSERT_EQ(page->count, 2);
  // The number belongs to the place in the list and the rest of the name travels with the model:
  // 0003Abcd and 0004Efgh become 0003Efgh and 0004Abcd. The two items are rewritten in place,
  // which is why the same page can be checked without reading the list again.
  ASSERT_EQ(swapModels(page->data[0], page->data[1]), 0);
  EXPECT_EQ(fileOf(*page, 0), "0003Efgh.jsn");
  EXPECT_STREQ(page->data[0].name.data, "Second");
  EXPECT_EQ(page->data[0].type, 4);
  EXPECT_EQ(page->data[0].position, 1);
  EXPECT_EQ(fileOf(*page, 1), "0004Abcd.jsn");
  EXPECT_STREQ(page->data[1].name.data, "First");
  EXPECT_EQ(testhost::readFile("Model/0003Efgh.jsn"), second);
  EXPECT_EQ(testhost::readFile("Model/0004Abcd.jsn"), first);
  EXPECT_FALSE(testhost::exists("Model/0003Abcd.jsn"));
  EXPECT_FALSE(testhost::exists("Model/0004Efgh.jsn"));
  EXPECT_STREQ(config.modelFile, "0004Abcd.jsn");
  EXPECT_STREQ(m->fileName, "0004Abcd.jsn");
  delete page;
}

namespace {

// The names of the models in the order of the list, each read from its own file.
std::vector<std::string> modelNamesInOrder() {
  // Reads just the first page, so the result is complete only while the models fit on one page.
  int total = 0;
  ModelListItem previous, next;
  Vector<ModelListItem>* page = getModels(0, &total, &previous, &next, true);
  std::vector<std::string> names;
  for (int i = 0; i < page->count; ++i) names.push_back(page->data[i].name.data);
  delete page;
  return names;
}

std::string modelFileInSavedSettings() {
  const std::string text = testhost::readFile("Config.jsn");
  const std::string key = "\"model-File\":\"";
  const size_t at = text.find(key);
  if (at == std::string::npos) return "<none>";
  return text.substr(at + key.size(), text.find('"', at + key.size()) - at - key.size());
}

// Counts every regular file whatever its name, so a leftover temporary file or a duplicate raises
// the number even though the model list might not show it. The Model folder must exist, or the
// iterator throws.
size_t modelFolderEntries() {
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator("Model")) n += e.is_regular_file();
  return n;
}

}  // namespace

TEST_F(MenusTest, ModelsSharingTheirNumberPassEachOtherAndTheSettingsFollowAtOnce) {
  // New models are all numbered 0001; a bystander shares the number too.
  putModel("0001Aero.jsn", "Aero");
  putModel("0001Heli.jsn", "Heli");
  putModel("0001Quad.jsn", "Quad");
  config.setModelFile("0001Aero.jsn");
  strcpy(m->fileName, "0001Aero.jsn");
  // Saved once before the moves and not again by the test, so a later match between the file and
  // config.modelFile can only come from swapModels saving by itself.
  ASSERT_EQ(config.save(), 0);
  // Each move starts from the order the previous one left, and first is the upper of the two
  // neighbours. Starting at Aero, Heli, Quad, move 0 gives Heli, Aero, Quad; move 1 then exchanges
  // the last two.
  const struct {
    int first;
    std::vector<std::string> after;
  } moves[] = {
      {0, {"Heli", "Aero", "Quad"}},  // Aero down
      {1, {"Heli", "Quad", "Aero"}},  // Aero down again
      {0, {"Quad", "Heli", "Aero"}},  // Heli down, past a model that is not current
      {1, {"Quad", "Aero", "Heli"}},  // Aero up
  };
  for (const auto& move : moves) {
    int total = 0;
    ModelListItem previous, next;
    // The page is read afresh for each move because the previous one may have renamed files, and
    // swapModels finds them by the names in the items.
    Vector<ModelListItem>* page = getModels(0, &total, &previous, &next, true);
    ASSERT_EQ(page->count, 3);
    EXPECT_EQ(swapModels(page->data[move.first], page->data[move.first + 1]), 0);
    delete page;
    EXPECT_EQ(modelNamesInOrder(), move.after);
    // The current model's file holds it, and the saved settings name that file already.
    EXPECT_NE(testhost::readFile(std::string("Model/") + config.modelFile).find("\"Aero\""),
              std::string::npos);
    EXPECT_STREQ(m->fileName, config.modelFile);
    EXPECT_EQ(modelFileInSavedSettings(), config.modelFile);
  }
  EXPECT_EQ(modelFolderEntries(), 3u);
}

TEST_F(MenusTest, SwapNeverOverwritesAnotherFile) {
  putModel("0003Abcd.jsn", "First");
  putModel("0004Efgh.jsn", "Second");
  // Another file already holds a name an exchange of the two would give.
  putModel("0003Efgh.jsn", "Bystander");
  config.setModelFile("0003Abcd.jsn");
  ModelListItem a, b;
  strcpy(a.fileName, "0003Abcd.jsn");
  strcpy(b.fileName, "0004Efgh.jsn");
  EXPECT_EQ(swapModels(a, b), 0);
  std::vector<std::string> names = modelNamesInOrder();
  // The test fixes only that all three models survive, not which numbers they end up with, so the
  // names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Bystander", "First", "Second"}));
  EXPECT_NE(testhost::readFile(std::string("Model/") + config.modelFile).find("\"First\""),
            std::string::npos);
}

TEST_F(MenusTest, AFailedSwapLeavesFilesAndSettingsAsTheyWere) {
  putModel("0003Abcd.jsn", "First");
  putModel("0004Efgh.jsn", "Second");
  config.setModelFile("0003Abcd.jsn");
  strcpy(m->fileName, "0003Abcd.jsn");
  ModelListItem a, b;
  strcpy(a.fileName, "0003Abcd.jsn");
  a.name.assign("First");
  // A missing file: the rename fails, nothing moves and the current model keeps its file.
  strcpy(b.fileName, "0005Gone.jsn");
  // Code 2 stands for the missing file, the same code deleteModel gives for a file that is already
  // gone.
  EXPECT_EQ(swapModels(a, b), 2);
  EXPECT_TRUE(testhost::exists("Model/0003Abcd.jsn"));
  EXPECT_STREQ(config.modelFile, "0003Abcd.jsn");
  // The settings cannot be saved (a folder stands in their place): the files go back.
  ASSERT_EQ(mkdir("Config.jsn", 0755), 0);
  strcpy(b.fileName, "0004Efgh.jsn");
  b.name.assign("Second");
  // Here the files can be renamed but the settings cannot be written, so the result is 18. Undoing
  // it covers more than the disk: the two items, the settings in memory and the model's own file
  // name must all read as before, or the list would show names the folder does not hold.
  EXPECT_EQ(swapModels(a, b), 18);
  EXPECT_NE(testhost::readFile("Model/0003Abcd.jsn").find("\"First\""), std::string::npos);
  EXPECT_NE(testhost::readFile("Model/0004Efgh.jsn").find("\"Second\""), std::string::npos);
  EXPECT_STREQ(a.fileName, "0003Abcd.jsn");
  EXPECT_STREQ(a.name.data, "First");
  EXPECT_STREQ(b.fileName, "0004Efgh.jsn");
  EXPECT_STREQ(config.modelFile, "0003Abcd.jsn");
  EXPECT_STREQ(m->fileName, "0003Abcd.jsn");
  EXPECT_EQ(modelFolderEntries(), 2u);
}

TEST_F(MenusTest, DeleteRemovesOtherModelsButNeverTheCurrentOne) {
  putModel("0001Cur.jsn", "Current");
  putModel("0002Oth.jsn", "Other");
  config.setModelFile("0001Cur.jsn");
  // Code 4 is a refusal and leaves the file alone. The current model is protected because the
  // settings and the model in memory still refer to its file.
  EXPECT_EQ(deleteModel("0001Cur.jsn"), 4);
  EXPECT_TRUE(testhost::exists("Model/0001Cur.jsn"));
  // A name that leads out of the Model folder gets the same refusal, 4, and not the 2 of a file
  // that is not found.
  EXPECT_EQ(deleteModel("../Config.jsn"), 4);
  EXPECT_EQ(deleteModel("0002Oth.jsn"), 0);
  EXPECT_FALSE(testhost::exists("Model/0002Oth.jsn"));
  EXPECT_EQ(deleteModel("0002Oth.jsn"), 2);
}
