/*
 * Holds the sample collection's recipe as two tables, each a function-local static vector that is
 * built on the first call and then handed out by reference, so every caller reads the same copy. A
 * method row gives the name, the number of bells, the place notation as typed, the bob and single
 * recipes and the touches. A call-change row gives the name, the number of bells, the pulls
 * between calls and the rows called to in turn.
 */
#include "method_recipes.h"

namespace {

// Lead-end calls of the methods whose lead ends at the lead change ("12" or "1n").
constexpr CallRecipe Bob(int lead) { return {"14", lead, lead}; }
// Both helpers put start and every at the lead length, so the call's notation takes over on the
// lead's last change and the calling positions repeat once a lead. For example, Bob(12) for Plain
// Bob Minor gives {"14", 12, 12}, so "14" replaces change 12 of the 12-change lead.
constexpr CallRecipe Single(int lead) { return {"1234", lead, lead}; }

}  // namespace

// Rows whose calls do not fall on the lead's last change spell out their CallRecipe. Grandsire
// Doubles uses {"3.1", 9, 10}, where the two-change notation starts at change 9 and so covers
// changes 9 and 10 of the 10-change lead. Stedman Triples uses start 3 and every 6. Touches
// flagged true are written by calling positions, as in "2(wh)". The rest are plain strings such as
// "pppb".
const std::vector<MethodRecipe>& MethodRecipes() {
  // Since C++11, a function-local static is set up exactly once, even when calls race. The vector
  // then lives until the program exits, so the returned reference and its const char* fields stay
  // valid.
  static const std::vector<MethodRecipe> recipes = {
      {"Plain Bob Doubles", 5, "5.1.5.1.5.1.5.1.5.125", {"145", 10, 10}, {"123", 10, 10}, {{"60", "pb"}, {"120", "pppb"}}},
      {"Plain Bob Minor", 6, "12z &x16x16x16", Bob(12), Single(12), {{"120", "pb"}, {"240", "pppb"}, {"360", "ppbbs"}}},
      {"Plain Bob Triples", 7, "7.1.7.1.7.1.7.1.7.1.7.1.7.127", Bob(14), Single(14), {{"112", "pb"}, {"168", "ps"}, {"420", "ppppb"}}},
      {"Plain Bob Major", 8, "12z &x18x18x18x18", Bob(16), Single(16), {{"224", "pb"}, {"224: W H twice", "2(wh)", true}, {"336: three Homes", "3(h)", true}}},
      {"Plain Bob Caters", 9, "9.1.9.1.9.1.9.1.9.1.9.1.9.1.9.1.9.129", Bob(18), Single(18), {{"324", "ppb"}, {"540", "pb"}}},
      {"Plain Bob Royal", 10, "12z &x10x10x10x10x10", Bob(20), Single(20), {{"360", "pb"}, {"540", "ppb"}}},
      {"Plain Bob Cinques", 11, "e.1.e.1.e.1.e.1.e.1.e.1.e.1.e.1.e.1.e.1.e.12e", Bob(22),
       Single(22), {{"528", "pb"}, {"660", "ppb"}}},
      {"Plain Bob Maximus", 12, "12z &x1tx1tx1tx1tx1tx1t", Bob(24), Single(24), {{"528", "pb"}, {"864", "ppb"}}},
      {"Grandsire Doubles", 5, "3.1.5.1.5.1.5.1.5.1", {"3.1", 9, 10}, {"3.123", 9, 10}, {{"60", "pb"}, {"120", "psbs"}}},
      {"Grandsire Triples", 7, "3.1.7.1.7.1.7.1.7.1.7.1.7.1", {"3.1", 13, 14}, {"3.123", 13, 14},
       {{"112", "pb"}, {"168", "ps"}, {"210", "pbb"}}},
      {"Grandsire Caters", 9, "3.1.9.1.9.1.9.1.9.1.9.1.9.1.9.1.9.1", {"3.1", 17, 18},
       {"3.123", 17, 18}, {{"324", "ppb"}, {"540", "pb"}}},
      // Calls at the six ends, the third and ninth changes of two sixes.
      {"Stedman Triples", 7, "3.1.7.3.1.3.1.3.7.1.3.1", {"5", 3, 6}, {"567", 3, 6}, {{"120", "bs"}, {"168", "pppb"}, {"180", "ppb"}}},
      {"Little Bob Minor", 6, "12z &x16x14", Bob(8), Single(8), {{"48", "pb"}, {"96", "ps"}, {"160", "pppb"}}},
      {"Little Bob Major", 8, "12z &x18x14", Bob(8), Single(8), {{"112", "pb"}, {"224", "pppb"}}},
      {"Kent Treble Bob Minor", 6, "16z &34x34.16x12x16x12x16", Bob(24), Single(24), {{"144", "ppb"}, {"240", "pb"}}},
      {"Oxford Treble Bob Minor", 6, "16z &x34x16x12x16x12x16", Bob(24), Single(24), {{"144", "ppb"}, {"240", "pb"}}},
      {"Kent Treble Bob Major", 8, "18z &34x34.18x12x18x12x18x12x18", Bob(32), Single(32), {{"288", "ppb"}, {"448", "pb"}, {"576: W H twice", "2(wh)", true}}},
      {"Oxford Treble Bob Major", 8, "18z &x34x18x12x18x12x18x12x18", Bob(32), Single(32), {{"288", "ppb"}, {"448", "pb"}, {"576: W H twice", "2(wh)", true}}},
      {"Cambridge Surprise Minor", 6, "12z &x36x14x12x36x14x56", Bob(24), Single(24), {{"120", "b"}, {"240", "pb"}, {"360", "ppppb"}}},
      {"Cambridge Surprise Major", 8, "12z &x38x14x1258x36x14x58x16x78", Bob(32), Single(32), {{"384", "pb"}, {"448: W H twice", "2(wh)", true}, {"672: three Homes", "3(h)", true}}},
      {"Cambridge Surprise Royal", 10, "12z &x30x14x1250x36x1470x58x16x70x18x90", Bob(40),
       Single(40), {{"720", "pb"}, {"1080", "ppb"}}},
      {"Cambridge Surprise Maximus", 12, "12z &x3tx14x125tx36x147tx58x169tx70x18x9tx10xet",
       Bob(48), Single(48), {{"1440", "pb"}, {"2016", "ppb"}}},
      {"Yorkshire Surprise Major", 8, "12z &x38x14x58x16x12x38x14x78", Bob(32), Single(32), {{"384", "pb"}, {"448: W H twice", "2(wh)", true}, {"672: three Homes", "3(h)", true}}},
      {"Yorkshire Surprise Royal", 10, "12z &x30x14x50x16x1270x38x14x50x16x90", Bob(40),
       Single(40), {{"720", "pb"}, {"1080", "ppb"}}},
      {"Yorkshire Surprise Maximus", 12, "12z &x3tx14x5tx16x127tx38x149tx50x16x7tx18xet",
       Bob(48), Single(48), {{"1440", "pb"}, {"2016", "ppb"}}},
      {"Bristol Surprise Major", 8, "18z &x58x14.58x58.36.14x14.58x14x18", Bob(32), Single(32),
       {{"288", "ppb"}, {"448", "pb"}, {"576: W H twice", "2(wh)", true}}},
      {"Bristol Surprise Royal", 10, "10z &x50x14.50x50.36.14x70.58.16x16.70x16x10", Bob(40),
       Single(40), {{"720", "pb"}, {"1080", "ppb"}}},
      {"Bristol Surprise Maximus", 12, "1tz &x5tx14.5tx5t.36.14x7t.58.16x9t.70.18x18.9tx18x1t",
       Bob(48), Single(48), {{"1056", "pb"}, {"1584", "ppb"}}},
  };
  // Callers get a const reference, so they cannot change the shared table.
  return recipes;
}

// Each target row has one character per bell, so six characters on six bells. Rounds comes last so
// that every composition ends where it started. All rows here wait two whole pulls between call
// changes.
const std::vector<CallChangeRecipe>& CallChangeRecipes() {
  static const std::vector<CallChangeRecipe> recipes = {
      {"Queens and back on six", 6, 2, {"135246", "123456"}},
      {"Tittums and back on six", 6, 2, {"142536", "123456"}},
      {"Whittingtons and back on six", 6, 2, {"125346", "123456"}},
      {"Queens, Tittums, Whittingtons and back on six", 6, 2,
       {"135246", "142536", "125346", "123456"}},
      {"Queens and back on eight", 8, 2, {"13572468", "12345678"}},
      {"Tittums and back on eight", 8, 2, {"15263748", "12345678"}},
      {"Whittingtons and back on eight", 8, 2, {"12753468", "12345678"}},
      {"Queens, Tittums, Whittingtons and back on eight", 8, 2,
       {"13572468", "15263748", "12753468", "12345678"}},
  };
  // Returned by const reference like the method table, so it is shared and read-only.
  return recipes;
}
