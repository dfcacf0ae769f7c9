// Writes the fuzz targets' seed corpus from files the program makes itself, and the
// reproducer of every fault the targets have found. Run from the source tree:
//   build/fuzz_make_seeds tests/fuzz
// and commit what it writes.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../methods/collection_bytes.h"
#include "methods/meth_comp.h"
#include "options/options.h"
#include "platform/byte_archive.h"
#include "platform/capture_output.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/software_mixer.h"
#include "platform/text_file.h"
#include "platform/user_prompts.h"
#include "striking/sp_striking_buffer.h"
#include "striking/striking_files.h"

namespace fs = std::filesystem;

namespace {

std::string g_root;

void Put(const std::string& kind, const std::string& target, const std::string& name,
         const std::string& bytes) {
  const std::string folder = g_root + "/" + kind + "/" + target;
  fs::create_directories(folder);
  std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

std::string Read(const std::string& path) { return ReadFileBytes(path).value_or(""); }

CMethod Method(const char* name, int bells, const char* plain, const char* bob, int bobStart,
               const char* single, int singleStart) {
  CMethod m;
  m.m_strName = name;
  m.m_nBells = bells;
  m.m_strNotation = plain;
  m.m_strBob = bob;
  m.m_nBobStart = bobStart;
  m.m_nBobEvery = *bob ? 2 * bells : 0;
  m.m_strSingle = single;
  m.m_nSingleStart = singleStart;
  m.m_nSingleEvery = *single ? 2 * bells : 0;
  m.m_strVoiceFile = std::string("MethodNames\\") + name + ".wav";
  m.m_nCallStyle = 1;
  return m;
}

// Adds a composition to the collection.
void Add(CMethComp& mc, CComp comp) { mc.AddComp(comp); }

CComp Comp(const char* name, const std::string& text, std::vector<int> ids) {
  CComp c;
  c.m_strName = name;
  c.m_strText = text;
  for (std::size_t i = 0; i < ids.size(); ++i) c.m_nMethodIDs[i] = ids[i];
  return c;
}

void MethodsFiles(const std::string& source) {
  // The sample collection of the install tree, which the program's install tool writes.
  Put("corpus", "methods_file", "demo.mcf", Read(source + "/data/Methods/demo.mcf"));
  CMethComp empty;
  Put("corpus", "methods_file", "empty.mcf", StoreCollection(empty));

  CMethComp mc;
  CMethod pb = Method("Plain Bob Minor", 6, "b &x16x16x16", "14", 12, "1234", 12);
  CMethod gd = Method("Grandsire Doubles", 5, "3,1.5.1.5.1.5.1.5.1", "3.1.5.1.5.1.5.1.5.1", 1, "", 0);
  CMethod st = Method("Stedman Triples", 7, "3.1.7.3.1.3", "", 0, "", 0);
  const int pbID = mc.AddMethod(pb, true), gdID = mc.AddMethod(gd, false);
  mc.AddMethod(st, false);
  const char c0 = MakeMethodCode(0), c1 = MakeMethodCode(1);
  Add(mc, Comp("Plain course", "# one course\r\n2(b p) s", {}));
  CComp spliced = Comp("Spliced", std::string(1, c0) + "2(b p)" + c1 + "s", {pbID, gdID});
  spliced.m_nStopAtRounds = 2;
  mc.AddComp(spliced);
  CComp place = Comp("Calling positions", "6!" + std::string(1, c0) + "wh 3(mh)", {pbID});
  place.m_bCallPlace = true;
  mc.AddComp(place);
  CComp random = Comp("Random", std::string(1, c0) + "bbsp" + c1, {pbID, gdID});
  random.m_bRandom = true;
  mc.AddComp(random);
  CComp queens = Comp("Queens", std::string{6, 2} + "35#to queens\r\n4", {});
  queens.m_bCallChanges = true;
  mc.AddComp(queens);
  Put("corpus", "methods_file", "collection.mcf", StoreCollection(mc));

  // A plain touch with call-place letters, the user turning it call-place while loading: the
  // observation bell and the compile result must be what every later load gives.
  CMethComp flip;
  Add(flip, Comp("Flip", "h!", {}));
  flip.m_Comps.back().m_nObsBell = '5';
  Add(flip, Comp("Flip 2", "e!h 2(w)", {}));
  Put("reproducers", "methods_file", "call-place-flip.mcf", StoreCollection(flip));

  // 31 touches of half a million leads each from 13 KB: past the collection's cap.
  CMethComp big;
  for (int i = 0; i < 31; ++i) Add(big, Comp("Long", "9(9(9(9(9(9(b))))))", {}));
  Put("reproducers", "methods_file", "compiled-touches-too-long.mcf", StoreCollection(big));

  // Five notations of thousands of illegal characters: a handful of boxes, not thousands.
  CMethComp flood;
  const std::string junk(8191, '7');
  CMethod bad = Method("Flood", 5, junk.c_str(), junk.c_str(), 1, junk.c_str(), 1);
  bad.m_strCallX = bad.m_strCallY = junk;
  flood.AddMethod(bad, true);
  Put("reproducers", "methods_file", "notation-message-flood.mcf", StoreCollection(flood));

  // A quarter of a megabyte of comments, which stripping once took quadratic time over.
  CMethComp comments;
  std::string text;
  for (int i = 0; i < 64 * 1024; ++i) text += "#b\n";
  Add(comments, Comp("Comments", text + "b", {}));
  Put("reproducers", "methods_file", "many-comments.mcf", StoreCollection(comments));
}

void OptionFiles() {
  fs::create_directories(g_root + "/corpus/option_file");
  COptions options;
  options.SaveAs(g_root + "/corpus/option_file/defaults.opf");
  options.SetCallChangeMode(2);
  options.SaveAs(g_root + "/corpus/option_file/called-by-place.opf");
}

void BellDefinitions(const std::string& source) {
  Put("corpus", "bell_definition", "tbell.bdf", Read(source + "/data/Bells/tbell.bdf"));
  Put("corpus", "bell_definition", "one-sample.bdf", "BDF\tFuzz set\n# the sample\ns.wav\t45\t52\t40\n");
}

void WaveFiles() {
  fs::create_directories(g_root + "/corpus/wave_file");
  CaptureOutput empty;
  empty.WriteWaveFile(g_root + "/corpus/wave_file/empty-capture.wav");
  SoftwareMixer mixer(8000, std::chrono::milliseconds(10));
  CaptureOutput::Options o;
  o.sampleRate = 8000;
  CaptureOutput capture(o);
  capture.Start(&mixer);
  capture.RenderFrames(32);
  capture.WriteWaveFile(g_root + "/corpus/wave_file/short-capture.wav");
  capture.Stop();

  // 64 K empty chunks before the format: the chunk scan once read each header twice.
  const std::string wave = Read(g_root + "/corpus/wave_file/short-capture.wav");
  std::string chunks;
  for (int i = 0; i < 64 * 1024; ++i) chunks += std::string("junk") + std::string(4, '\0');
  std::string body = "WAVE" + chunks + wave.substr(12);
  std::string riff = "RIFF";
  for (int i = 0; i < 4; ++i) riff += static_cast<char>((body.size() >> (8 * i)) & 0xFF);
  Put("reproducers", "wave_file", "many-empty-chunks.wav", riff + body);
}

void Profiles() {
  const std::string path = g_root + "/corpus/profile/vesk.ini";
  fs::create_directories(g_root + "/corpus/profile");
  fs::remove(path);
  CProfile profile(path);
  profile.WriteProfileInt("Settings", "TipOfTheDayOn", 1);
  profile.WriteProfileInt("Settings", "FirstEverRun", 7);
  profile.WriteProfileInt("Margins", "Top", 1270);
  profile.WriteProfileString("Files", "OptionFile", "C:\\Vesk\\Options\\tower.opf");
  profile.WriteProfileString("Recent File List", "File1", "/home/a/Methods/Club.mcf");

  // Many keys, which the reader once looked up one by one.
  std::string many = "[Settings]\r\n";
  for (int i = 0; i < 30000; ++i) many += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  Put("reproducers", "profile", "many-keys.ini", many);
}

void CompositionTexts() {
  // The first byte: 1 call-place, 2 random, 4 loading, 8 names methods; 16 and 32 the calling
  // convention; 64 and 128 the number of bells of call changes.
  const std::pair<unsigned char, std::string> texts[] = {
      {0, "2(b p) s"}, {0, "# a comment\r\nb"}, {0, "2(3[b]p)"}, {0, "B - p"}, {4, "2()"},
      {1, "9!hsw"},    {1, "i"},               {2, "bsp"},      {0x40, "35#queens\r\n4"},
      {0x50, "12p1"},  {8, std::string(1, '\x80') + "2(b p)"},
  };
  int n = 0;
  for (const auto& [kind, text] : texts)
    Put("corpus", "composition_text", "text" + std::to_string(n++), std::string(1, static_cast<char>(kind)) + text);
  // Comments of multi-line edits end at LF.
  Put("reproducers", "composition_text", "lf-comments", std::string(1, '\0') + "b # first\np # second\ns");
  std::string comments(1, '\0');
  for (int i = 0; i < 64 * 1024; ++i) comments += "#b\n";
  Put("reproducers", "composition_text", "many-comments", comments);
}

void PlaceNotations() {
  // The first byte gives the bells: 3 + byte % 22.
  const std::pair<int, std::string> notations[] = {
      {6, "b &x16x16x16"}, {6, "12z &x16x16x16"}, {4, "&x14x14"}, {5, "p &5.1.5.1.5"},
      {6, "x1+x16x12"},    {5, "x1x1x"},         {6, "3, 4, 2"}, {12, "X16.E"},
      {6, "x17"},          {8, "&-5-4.5-5.36.4-4.5-4-1 b"},
  };
  int n = 0;
  for (const auto& [bells, typed] : notations)
    Put("corpus", "place_notation", "notation" + std::to_string(n++),
        std::string(1, static_cast<char>(bells - 3)) + typed);
  Put("reproducers", "place_notation", "illegal-character-flood",
      std::string(1, static_cast<char>(3)) + std::string(8191, '7'));
  Put("reproducers", "place_notation", "doubles-cross-flood",
      std::string(1, static_cast<char>(2)) + std::string(8191, 'x'));
}

}  // namespace

// A striking record as free ringing leaves it: plain hunt on eight, reconstructed from its times.
class SeedStrikingOwner : public IStrikingRecordOwner {
 public:
  CStrikingStats& GetStrikingRecord() override { return m_stats; }
  int GetStrikingBells() const override { return 8; }
  CStrikingStats m_stats;
};

void StrikingFiles() {
  StrikingLineStyles styles{};
  for (int b = 0; b < 24; ++b) {
    styles.index[b] = b < 2 ? b : -1;
    styles.colour[b] = b < 2 ? 0x00FF0000u >> (8 * b) : 0;
  }
  // Rung while the program rang: places, strokes, measured errors.
  auto rung = std::make_unique<CStrikingStats>();
  rung->Init(6, true);
  rung->SetInterval(200);
  std::string row = "123456";
  for (int r = 0; r < 6; ++r) {
    for (int p = 0; p < 6; ++p) {
      const uint32_t t = 1000 + 1200u * r + 200u * p + 17u * ((p * 7 + r) % 5);
      rung->AddBlow(row[p] - '1', r % 2 == 0 ? 1 : 0, p == 0, p + 0.085f * ((p * 7 + r) % 5), p, t);
      if (p % 2 == 1) rung->SetError(row[p] - '1', r % 2 == 0 ? 1 : 0, 17 * ((p * 7 + r) % 5), t);
    }
    for (int p = r % 2 == 0 ? 0 : 1; p + 1 < 6; p += 2) std::swap(row[p], row[p + 1]);
  }
  Put("corpus", "stk_file", "rung.stk", StkFileText(*rung, styles));

  auto owner = std::make_unique<SeedStrikingOwner>();
  CSPStrikingBuffer buffer;
  buffer.Init(owner.get());
  row = "12345678";
  for (int r = 0; r < 10; ++r) {
    for (int p = 0; p < 8; ++p)
      buffer.AddBlow(row[p] - '1', 5000 + 2000u * r + 250u * (r / 2) + 250u * p);
    for (int p = r % 2 == 0 ? 0 : 1; p + 1 < 8; p += 2) std::swap(row[p], row[p + 1]);
  }
  buffer.Flush(0xFFFFFFFF);
  Put("corpus", "stk_file", "free-ringing.stk", StkFileText(owner->m_stats, styles));

  auto empty = std::make_unique<CStrikingStats>();
  empty->Init(8, true);
  Put("corpus", "stk_file", "empty.stk", StkFileText(*empty, styles));

  // A file of an older version: 22 slots of six values, blows of three, and one blow of no
  // bell, which such files may hold.
  std::string old = "1012\r\n";
  for (int v = 0; v < 22 * 6; ++v) old += "0\r\n";
  for (const char* v : {"2", "4", "3", "150", "1073741824", "2", "2", "0", "100", "3", "1", "250",
                        "?", "0", "400", "3", "1", "550", "2"})
    old += std::string(v) + "\r\n";
  Put("corpus", "stk_file", "old-with-a-blow-of-no-bell.stk", old);
}

void PutLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A small bitmap of each depth the reader takes (the shipped pictures are all 8-bit).
std::string Bitmap(int bits, int width, int height, bool bitfields) {
  std::string table;
  if (bitfields) {
    PutLE(table, bits == 16 ? 0xF800 : 0xFF0000, 4);
    PutLE(table, bits == 16 ? 0x07E0 : 0xFF00, 4);
    PutLE(table, bits == 16 ? 0x001F : 0xFF, 4);
  }
  const int colours = bits <= 8 ? 1 << bits : 0;
  for (int c = 0; c < colours; ++c) PutLE(table, 0x010203u * static_cast<uint32_t>(c), 4);
  const int rows = height < 0 ? -height : height;
  const size_t stride = (static_cast<size_t>(bits) * width + 31) / 32 * 4;
  std::string pixels;
  for (size_t i = 0; i < stride * rows; ++i) pixels += static_cast<char>((i * 37) & 0xFF);
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(table.size());
  std::string out = "BM";
  PutLE(out, offset + static_cast<uint32_t>(pixels.size()), 4);
  PutLE(out, 0, 4);
  PutLE(out, offset, 4);
  PutLE(out, 40, 4);
  PutLE(out, static_cast<uint32_t>(width), 4);
  PutLE(out, static_cast<uint32_t>(height), 4);
  PutLE(out, 1, 2);
  PutLE(out, static_cast<uint32_t>(bits), 2);
  PutLE(out, bitfields ? 3 : 0, 4);
  PutLE(out, static_cast<uint32_t>(pixels.size()), 4);
  PutLE(out, 2835, 4);
  PutLE(out, 2835, 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  return out + table + pixels;
}

// Pictures and Params.txt as the program ships them.
void PictureSets(const std::string& source) {
  Put("corpus", "bmp_file", "1bit.bmp", Bitmap(1, 9, 3, false));
  Put("corpus", "bmp_file", "4bit.bmp", Bitmap(4, 5, 2, false));
  Put("corpus", "bmp_file", "16bit-fields.bmp", Bitmap(16, 3, 2, true));
  Put("corpus", "bmp_file", "24bit-top-down.bmp", Bitmap(24, 3, -2, false));
  Put("corpus", "bmp_file", "32bit-fields.bmp", Bitmap(32, 2, 2, true));
  const std::string pictures = source + "/data/Bells/Pictures/";
  Put("corpus", "bmp_file", "ringer-hand.bmp", Read(pictures + "Moving Ringers/Ringer 1/bell_hand.bmp"));
  Put("corpus", "bmp_file", "bell-off.bmp", Read(pictures + "Moving Ringers/Ringer 1/bell_off.bmp"));
  Put("corpus", "movement_params", "moving-ringers.txt", Read(pictures + "Moving Ringers/Params.txt"));
  Put("corpus", "movement_params", "sallies.txt", Read(pictures + "Green and gold sallies/Params.txt"));
  Put("corpus", "strike_point", "moving-ringers.txt", Read(pictures + "Moving Ringers/Params.txt"));
  Put("corpus", "strike_point", "spread.txt", "  5\r\n\r\n  90  7 extra\r\n");
  Put("corpus", "scales", "shipped.ini", Read(source + "/data/scales.ini"));
  Put("corpus", "scales", "empty-line.ini", "A:1\n\nB:2\n");
}

// The shipped tips, and the shapes of file the reader must take in its stride.
void TipsFiles(const std::string& source) {
  Put("corpus", "tips", "Tips.txt", Read(source + "/data/Tips.txt"));
  Put("corpus", "tips", "crlf-end-marker.txt", "* 3 1\r\n[2]\r\nSecond\r\n\r\nmore\r\n[0]\r\n[1]\r\nFirst\r\n");
  Put("corpus", "tips", "long-line.txt", "* 2 2\n[1]\n" + std::string(250, 'a') + "\n[ 2 ]\nb");
  Put("corpus", "tips", "no-line-break.txt", "* 5 9");
}

// The desktop's list of the user's folders as the desktop writes it, and lines written by hand.
void UserDirsFiles() {
  std::string desktop = "# Written by the desktop; XDG_xxx_DIR=\"$HOME/yyy\" or XDG_xxx_DIR=\"/yyy\"\n";
  for (const char* name : {"DESKTOP", "DOWNLOAD", "TEMPLATES", "PUBLICSHARE", "DOCUMENTS", "MUSIC"})
    desktop += std::string("XDG_") + name + "_DIR=\"$HOME/" + name + "\"\n";
  Put("corpus", "user_dirs", "desktop.dirs", desktop);
  Put("corpus", "user_dirs", "by-hand.dirs",
      "XDG_DOCUMENTS_DIR=\"$HOME\"\r\nXDG_DOCUMENTS_DIR=$HOMEWORK\nXDG_DOCUMENTS_DIR=\"/srv/papers\"");
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s tests/fuzz\n", argv[0]);
    return 2;
  }
  g_root = fs::absolute(argv[1]).string();
  const std::string source = fs::absolute(g_root + "/../..").lexically_normal().string();
  RecordingPrompts quiet;  // loading notations shows their messages
  const std::string scratch = fs::temp_directory_path() / "vesk-seeds";
  fs::create_directories(scratch + "/Options");
  g_strInstallDir = source + "/data";
  g_strUserDataDir = scratch;
  GetProfile().SetPath(scratch + "/vesk.ini");
  MethodsFiles(source);
  OptionFiles();
  BellDefinitions(source);
  WaveFiles();
  Profiles();
  CompositionTexts();
  PlaceNotations();
  StrikingFiles();
  PictureSets(source);
  TipsFiles(source);
  UserDirsFiles();
  GetProfile().SetPath("");
  fs::remove_all(scratch);
  return 0;
}
