// Runs the built baker on a small asset folder and checks what it writes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Lies in the source tree, so tests do not bake from it directly but from the copy that SetUp
// makes.
const fs::path kFixtures = varnok::test::SourceDir() / "tests/tools/bake/fixtures";

// Reads in binary, so that CR LF and the bytes of pictures stay as they are. A file that cannot be
// opened gives an empty string and no error.
std::string BakeRead(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file and creates missing folders. The stream is a temporary that closes at
// the end of its statement, so the text is on disk before a baker starts.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct BakeRun {
    // The baker's own exit code; 127 if it could not be started, and -1 if it did not exit by
    // itself, for instance after a signal.
    int status = -1;
    std::string output;  // standard output and error together
};

// Starts the baker as a process of its own, waits for its end and returns what it printed, so that
// its exit status is tested as a build would see it.
BakeRun RunBake(const fs::path& source, const fs::path& out) {
    // Stands beside the output folder and not in it: for data it is data.log. Each run empties it
    // first, so the text returned belongs to that run alone.
    fs::path log = out.parent_path() / (out.filename().string() + ".log");
    // These strings must stay in named variables until execv, because argv holds pointers into
    // them.
    std::string tool = (varnok::test::BinaryDir() / "bin/varnok-bake").string(), src = source.string(),
                dst = out.string();
    std::vector<char*> argv = {
        tool.data(), const_cast<char*>("--source"), src.data(), const_cast<char*>("--out"), dst.data(), nullptr};
    // From here two processes run. The child only redirects its output and becomes the baker; the
    // parent goes on to wait for it.
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both streams share one descriptor and so one write position; errors and ordinary lines
        // do not overwrite each other.
        dup2(fd, 1);
        dup2(fd, 2);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the buffered output
        // that the child inherited from the test program.
        _exit(127);
    }
    int status = 0;
    // The wait comes before the log is read, since the log is complete only once the baker has
    // ended.
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, BakeRead(log)};
}

// A scratch copy of the fixture assets, fresh for each test.
class BakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the test alone, without its suite, so two tests of the same
        // name in different fixtures would share it.
        root = varnok::test::BinaryDir() / "test-scratch" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        source = root / "assets", out = root / "data";
        // Wipes the last run's output as well, so that the first bake of a test has nothing to
        // skip. The output folder itself is left for the baker to create.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(kFixtures, source, fs::copy_options::recursive);
    }
    fs::path root;
    fs::path source, out;
};

// Empty fields in the middle are kept, but one after a final separator is dropped, since getline
// finds nothing more to read there: "a", tab, tab, "b" gives three fields, while "a", tab gives
// one.
std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, sep);) fields.push_back(f);
    return fields;
}

// Maps each sprite's name to its whole row, the name included, so that indices match the header: 1
// page, 2 and 3 position, 4 and 5 region size, 6 and 7 canvas size, 8 and 9 pivot, 10 to 13
// slices, 14 density. Of two rows with the same name the later one would win.
std::map<std::string, std::vector<std::string>> ReadAtlas(const fs::path& file) {
    std::map<std::string, std::vector<std::string>> lines;
    std::istringstream in(BakeRead(file));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines[Split(line, '\t')[0]] = Split(line, '\t');
    return lines;
}

// Just enough of a PNG reader for the baker's pages, which are always 8-bit RGBA.
struct Image {
    int w = 0, h = 0;
    // Rows from top to bottom without padding, four bytes to a pixel.
    std::vector<std::uint8_t> rgba;
    // Does not check its bounds, so callers must stay on the page. It returns ints so that a
    // failed comparison prints numbers and not characters.
    std::array<int, 4> At(int x, int y) const {
        const std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Each char is first made unsigned: where char is signed, a byte from 0x80 up would otherwise
// spread ones over the higher bits. The bytes 00 00 07 D4 give 7 * 256 + 212 = 2004.
std::uint32_t BigEndian(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint8_t(s[at + 3]);
}

// Collects the size and the packed data from the chunks, unpacks them in one go and then undoes
// each row's filter. Chunk checksums are not looked at, and interlaced files are not handled.
Image ReadPng(const fs::path& file) {
    std::string png = BakeRead(file), packed;
    Image image;
    const int channels = 4;
    // Starts behind the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and
    // a 4-byte checksum, hence the step of 12 plus the length.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        std::uint32_t length = BigEndian(png, at);
        std::string type = png.substr(at + 4, 4);
        if (type == "IHDR") {
            image.w = int(BigEndian(png, at + 8)), image.h = int(BigEndian(png, at + 12));
            EXPECT_EQ(png[at + 16], 8);          // bit depth
            EXPECT_EQ(png[at + 17], 6) << file;  // colour type RGBA, even when nothing is transparent
        }
        // The data chunks are slices of one zlib stream, so they are joined before anything is
        // unpacked.
        if (type == "IDAT") packed += png.substr(at + 8, length);
        at += 12 + length;
    }
    std::size_t rowBytes = std::size_t(image.w) * channels;
    // Each stored row has one filter byte in front of its pixels: a page 154 wide takes 154 * 4 +
    // 1 = 617 bytes a row.
    std::vector<std::uint8_t> raw((rowBytes + 1) * image.h);
    // Goes in as the room available and comes back as the bytes written; uncompress fails if the
    // room is too small.
    uLongf size = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()), Z_OK);
    std::vector<std::uint8_t> pixels(rowBytes * image.h);
    for (int y = 0; y < image.h; ++y) {
        std::uint8_t filter = raw[y * (rowBytes + 1)];
        const std::uint8_t* in = &raw[y * (rowBytes + 1) + 1];
        std::uint8_t* row = &pixels[y * rowBytes];
        // Points to the row above after decoding, as the filters require, so the rows must be
        // worked through from the top. The first row has none, and its upper neighbours count as
        // 0.
        const std::uint8_t* up = y ? row - rowBytes : nullptr;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            std::size_t n = std::size_t(channels);
            // The same channel of the pixel to the left, above and above left. Stepping back four
            // bytes keeps red with red; left of the first pixel everything is 0.
            int a = i >= n ? row[i - n] : 0, b = up ? up[i] : 0, c = (up && i >= n) ? up[i - n] : 0;
            // For filter 4: the neighbour closest to left + above - above left is taken, and a tie
            // goes to the left first, then to the one above. The order of the comparisons below
            // must keep that, or pixels come out wrong.
            int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            int predictor = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? (pa <= pb && pa <= pc ? a
                                             : pb <= pc           ? b
                                                                  : c)
                                          : 0;
            // The sum wraps at 256, as the format requires: 200 + 100 is stored as 44.
            row[i] = std::uint8_t(in[i] + predictor);
        }
    }
    image.rgba = std::move(pixels);
    return image;
}

}  // namespace

TEST_F(BakeTest, AtlasIndexHoldsPivotsSlicesTrimAndVariants) {
    BakeRun run = RunBake(source, out);
    ASSERT_EQ(run.status, 0) << run.output;
    std::string index = BakeRead(out / "art/Test.atlas");
    // The header is checked word for word because ReadAtlas's callers address columns by number; a
    // column moved or added would shift them all.
    EXPECT_EQ(index.substr(0, index.find('\n')),
              "# name\tpage\tx\ty\tw\th\tsizeW\tsizeH\tpivotX\tpivotY\tsliceTop\tsliceRight\tsliceBottom\tsliceLeft\t"
              "density");
    auto atlas = ReadAtlas(out / "art/Test.atlas");

    // name, then w h sizeW sizeH pivotX pivotY sliceTop sliceRight sliceBottom sliceLeft density.
    const std::vector<std::vector<std::string>> expected = {
        {"rig/body", "80", "80", "40", "40", "0.5", "0", "0", "0", "0", "0", "2"},
        {"rig/head", "40", "60", "20", "30", "0.5", "0", "0", "0", "0", "0", "2"},  // without its hat
        {"rig/hat", "24", "16", "12", "8", "0.5", "0", "0", "0", "0", "0", "2"},
        {"rig", "80", "156", "40", "78", "0.5", "-0.2564", "0", "0", "0", "0", "2"},  // whole; origin below the feet
        {"cart", "120", "40", "60", "20", "0.5", "-1", "0", "0", "0", "0", "2"},      // what lies outside its parts
        {"cart/wheel", "40", "40", "20", "20", "0.5", "0.5", "0", "0", "0", "0", "2"},
        {"rig-green/head", "40", "60", "20", "30", "0.5", "0", "0", "0", "0", "0", "2"},
        {"button", "72", "56", "36", "28", "-0.0556", "1.0357", "9", "10", "7", "4", "2"},  // insets less the trim
        {"button-grey", "72", "56", "36", "28", "-0.0556", "1.0357", "9", "10", "7", "4", "2"},
        {"icons/star", "40", "20", "20", "10", "0.5", "0", "0", "0", "0", "0", "2"},  // origin outside: centre
    };
    // The total also catches a sprite too many, which the rows looked up by name would not.
    EXPECT_EQ(atlas.size(), 15u);
    // Pivots are fractions of the trimmed size, counted from its left and bottom edges. The rig's
    // -0.2564 is -20 / 78, an origin 20 below its feet; the button's 1.0357 is 29 / 28, one above
    // its top edge. Sizes are texels divided by the density: 80 / 2 = 40.
    for (const auto& row : expected) {
        // Must stop the test: looking up a missing name with [] would add an empty row, and
        // begin() + 4 would then run past its end.
        ASSERT_TRUE(atlas.count(row[0])) << row[0];
        // Skips name, page and position, since where a sprite is packed is not part of what is
        // promised here.
        std::vector<std::string> got(atlas[row[0]].begin() + 4, atlas[row[0]].end());
        EXPECT_EQ(got, std::vector<std::string>(row.begin() + 1, row.end())) << row[0];
    }

    Image page = ReadPng(out / "art/Test_0.png");
    // Reads the texel in the middle of a sprite, away from softened edges. Only page 0 is loaded,
    // so the sprite's page is checked as well.
    auto centre = [&](const std::string& name) {
        const auto& f = atlas.at(name);
        EXPECT_EQ(f[1], "0");
        return page.At(std::stoi(f[2]) + std::stoi(f[4]) / 2, std::stoi(f[3]) + std::stoi(f[5]) / 2);
    };
    EXPECT_EQ(centre("rig/body"), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(centre("rig-green/body"), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(centre("rig-green/hat"), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(centre("rig-green/head"), (std::array<int, 4>{0, 0, 255, 255}));  // not a recoloured class
    EXPECT_EQ(centre("button-grey"), (std::array<int, 4>{128, 128, 128, 255}));
    EXPECT_EQ(centre("cart"), (std::array<int, 4>{255, 0, 0, 255}));  // the wheel is not in it
    EXPECT_EQ(centre("cart-green"), (std::array<int, 4>{0, 255, 0, 255}));

    // A part whose pixels a variant does not change is stored once.
    auto region = [&](const std::string& name) {
        // Page, x, y, width and height: two sprites with equal regions show the same stored
        // pixels.
        const auto& f = atlas.at(name);
        return std::vector<std::string>(f.begin() + 1, f.begin() + 6);
    };
    EXPECT_EQ(region("rig-green/head"), region("rig/head"));
    EXPECT_EQ(region("cart-green/wheel"), region("cart/wheel"));
    EXPECT_NE(region("rig-green/body"), region("rig/body"));
    EXPECT_NE(region("cart-green"), region("cart"));

    // Every sprite has two extruded pixels around it, and no two regions' borders overlap.
    for (const auto& [name, f] : atlas) {
        int x = std::stoi(f[2]), y = std::stoi(f[3]), w = std::stoi(f[4]), h = std::stoi(f[5]);
        // The outermost border texel must repeat the sprite's own edge: x - 2 on the left and x +
        // w + 1 on the right. This keeps neighbours from bleeding in when the page is sampled with
        // filtering.
        EXPECT_EQ(page.At(x - 2, y + h / 2), page.At(x, y + h / 2)) << name;
        EXPECT_EQ(page.At(x + w + 1, y + h / 2), page.At(x + w - 1, y + h / 2)) << name;
        for (const auto& [other, g] : atlas) {
            // Skips the sprite itself and those that share its pixels, since these overlap
            // completely and rightly so.
            if (region(other) == region(name)) continue;
            int ox = std::stoi(g[2]), oy = std::stoi(g[3]), ow = std::stoi(g[4]), oh = std::stoi(g[5]);
            // Both rectangles grow by two on every side and must part on at least one axis.
            // Borders may touch: a sprite at x 2 and 80 wide ends with its border at 84, so the
            // next may start at 86.
            bool apart = x + w + 2 <= ox - 2 || ox + ow + 2 <= x - 2 || y + h + 2 <= oy - 2 || oy + oh + 2 <= y - 2;
            EXPECT_TRUE(apart) << name << " overlaps " << other;
        }
    }
}

TEST_F(BakeTest, WhatDoesNotFitOnAPageGoesOnTheNext) {
    // The name doubles as the last digit of the colour, #42A9FA and #42A9FB. The pictures thus
    // differ, so they are not stored once as identical, and the colour tells later which of them a
    // page holds.
    for (const char* name : {"a", "b"})
        Write(source / "art/Big" / (std::string(name) + ".svg"),
              std::string("<svg viewBox=\"0 0 1000 600\"><rect fill=\"#42A9F") + name +
                  "\" width=\"1000\" height=\"600\"/></svg>");
    ASSERT_EQ(RunBake(source, out).status, 0);
    // At density 2 each picture takes 2000 x 1200 texels, 2004 x 1204 with its border. A page for
    // both would have to be 4008 wide or 2408 high.
    auto atlas = ReadAtlas(out / "art/Big.atlas");
    ASSERT_EQ(atlas.size(), 2u);
    EXPECT_EQ(atlas["a"][1], "0");
    EXPECT_EQ(atlas["b"][1], "1");
    for (const char* page : {"art/Big_0.png", "art/Big_1.png"}) {
        Image image = ReadPng(out / page);
        EXPECT_EQ(image.w, 2004) << page;  // cropped to the sprite and its border
        EXPECT_EQ(image.h, 1204) << page;
        // Character 8 of "art/Big_0.png" is the page's digit, which picks the colour expected
        // there.
        EXPECT_EQ(image.At(1000, 600), (std::array<int, 4>{0x42, 0xA9, page[8] == '0' ? 0xFA : 0xFB, 255})) << page;
    }
}

TEST_F(BakeTest, IdenticalPicturesShareOneRegionWithTheirOwnPivotsAndSlices) {
    // Shared by several of the pictures, so that their pixels agree and only canvas, pivot, slices
    // or opacity differ.
    const std::string square = "<rect fill=\"#F75F4E\" width=\"20\" height=\"20\"/>";
    Write(source / "art/Same/a.svg", "<svg viewBox=\"0 0 20 20\">" + square + "</svg>");
    Write(source / "art/Same/b.svg",
          "<svg viewBox=\"0 0 20 20\" data-pivot=\"10 10\" data-slice=\"4 5 6 7\">" + square + "</svg>");
    // The same pixels drawn at another place in a larger canvas trim to the same image.
    Write(source / "art/Same/c.svg",
          "<svg viewBox=\"-10 -10 40 40\"><g transform=\"translate(10 10)\">" + square + "</g></svg>");
    Write(source / "art/Same/d.svg",
          "<svg viewBox=\"0 0 20 20\"><rect fill=\"#F75F4F\" width=\"20\" height=\"20\"/></svg>");
    Write(source / "art/Same/e.svg",
          "<svg viewBox=\"0 0 20 20\"><rect fill=\"#F75F4E\" opacity=\"0.5\" width=\"20\" height=\"20\"/></svg>");
    ASSERT_EQ(RunBake(source, out).status, 0);
    auto atlas = ReadAtlas(out / "art/Same.atlas");
    ASSERT_EQ(atlas.size(), 5u);
    // Takes the columns from `from` up to but not including `to`, so 1 to 8 covers page, position,
    // region size and canvas size.
    auto columns = [&](const std::string& name, int from, int to) {
        return std::vector<std::string>(atlas[name].begin() + from, atlas[name].begin() + to);
    };
    EXPECT_EQ(columns("a", 1, 8), columns("b", 1, 8));
    EXPECT_EQ(columns("a", 1, 8), columns("c", 1, 8));
    EXPECT_NE(columns("a", 1, 4), columns("d", 1, 4));  // one colour step apart is another image
    // The origin is the square's upper left corner: 0 from the left, and the full height, 1, from
    // the bottom.
    EXPECT_EQ(columns("a", 8, 14), (std::vector<std::string>{"0", "1", "0", "0", "0", "0"}));
    // The pivot given at 10 10 is the middle of the 20 x 20 square; the slices keep the order top,
    // right, bottom, left.
    EXPECT_EQ(columns("b", 8, 14), (std::vector<std::string>{"0.5", "0.5", "4", "5", "6", "7"}));
    // The square now spans 10 to 30, so the origin lies 10 to its left, -10 / 20 = -0.5, and 30
    // above its bottom edge, 30 / 20 = 1.5.
    EXPECT_EQ(columns("c", 8, 14), (std::vector<std::string>{"-0.5", "1.5", "0", "0", "0", "0"}));
    std::set<std::vector<std::string>> regions;
    for (const auto& [name, f] : atlas) regions.insert(std::vector<std::string>(f.begin() + 1, f.begin() + 6));
    // Five names but three stored pictures: a, b and c share one, d differs in colour and e in
    // opacity.
    EXPECT_EQ(regions.size(), 3u);
    Image page = ReadPng(out / "art/Same_0.png");
    // Each picture is 20 * 2 + 4 = 44 texels wide. A square of 88 has room for four of them, so
    // storing all five apart would fail here.
    EXPECT_LE(page.w * page.h, 88 * 88);  // room for three images of 44 x 44 with their borders, not five

    // Pages hold straight alpha: a half transparent red is still that red.
    std::array<int, 4> half = page.At(std::stoi(atlas["e"][2]) + 20, std::stoi(atlas["e"][3]) + 20);
    const std::array<int, 4> expected = {0xF7, 0x5F, 0x4E, 128};
    // Half of 255 is 127.5, hence the tolerance of one step. Colours multiplied by alpha would
    // show about 124 for the red 247 and fail clearly.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(half[i], expected[i], 1) << i;
}

TEST_F(BakeTest, AtlasSettingsSetDensityPageSizeAndBudget) {
    for (const char* name : {"a", "b"})
        Write(source / "art/Dense" / (std::string(name) + ".svg"),
              std::string("<svg viewBox=\"0 0 100 100\"><rect fill=\"#42A9F") + name +
                  "\" x=\"1\" width=\"99\" height=\"100\"/></svg>");
    const std::string settings = "# Dense is seen small\ndensity 1.5  # two canvas pixels are three texels\npage 256\n";
    Write(source / "art/Dense/atlas.txt", settings + "budget_mb 0.1\n");
    BakeRun over = RunBake(source, out);
    // Going over the budget is an error and not just a remark. Each page is 154 x 154 texels of
    // four bytes, 94,864 bytes, so the two come to about 0.19 MB, shown as 0.2.
    EXPECT_EQ(over.status, 1);
    EXPECT_NE(
        over.output.find("atlas.txt:4: atlas Dense needs 0.2 MB of textures in 2 pages, over its budget of 0.1 MB"),
        std::string::npos)
        << over.output;

    // Only the budget changes, and the same two pages now pass.
    Write(source / "art/Dense/atlas.txt", settings + "budget_mb 1\n");
    BakeRun run = RunBake(source, out);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("atlas Dense: 2 sprites, 2 images, 2 pages, 0.2 MB"), std::string::npos) << run.output;
    auto atlas = ReadAtlas(out / "art/Dense.atlas");
    // The drawing starts at texel 1.5, inside the first trim cell of three texels (two canvas pixels): nothing is cut.
    EXPECT_EQ(std::vector<std::string>(atlas["a"].begin() + 4, atlas["a"].end()),
              (std::vector<std::string>{"150", "150", "100", "100", "0", "1", "0", "0", "0", "0", "1.5"}));
    // 100 canvas pixels at density 1.5 are 150 texels, 154 with the border, and two of them would
    // need 308.
    EXPECT_NE(atlas["a"][1], atlas["b"][1]);  // two 154 x 154 regions do not fit one page of 256
    for (const char* page : {"art/Dense_0.png", "art/Dense_1.png"}) {
        Image image = ReadPng(out / page);
        EXPECT_EQ(image.w, 154) << page;
        EXPECT_EQ(image.h, 154) << page;
    }

    // Nothing changed: nothing is said about atlases.
    BakeRun again = RunBake(source, out);
    // The summary line appears only when an atlas is baked, so its absence shows that this one was
    // skipped.
    EXPECT_EQ(again.output.find("atlas "), std::string::npos) << again.output;
}

TEST_F(BakeTest, GroupedSpritesGetPagesOfTheirOwn) {
    auto square = [&](const std::string& name, const char* colour) {
        Write(source / "art/Hud" / (name + ".svg"), std::string("<svg viewBox=\"0 0 20 20\"><rect fill=\"") + colour +
                                                        "\" width=\"20\" height=\"20\"/></svg>");
    };
    // All colours differ but one, because equal pictures would be merged and then say nothing
    // about groups.
    square("badge", "#F75F4E");
    square("counter", "#42A9FA");
    square("big_panel", "#42A9FB");
    square("tile_s8", "#42A9FC");
    square("tile_s3", "#42A9FD");
    square("grass_s8", "#F75F4E");  // the badge's pixels: stored once, with the badge's group
    Write(source / "art/Hud/atlas.txt",
          "# What the main screen shows, then one stage's ground\ngroup badge count*\ngroup *_s8\n");
    BakeRun run = RunBake(source, out);
    ASSERT_EQ(run.status, 0) << run.output;
    auto atlas = ReadAtlas(out / "art/Hud.atlas");
    // The groups take their pages in the order of the settings, and what no pattern matches comes
    // last. counter follows from count*, while tile_s3 does not end in _s8 and so lands with
    // big_panel.
    const std::map<std::string, std::string> pages = {{"badge", "0"},    {"counter", "0"},   {"tile_s8", "1"},
                                                      {"grass_s8", "0"}, {"big_panel", "2"}, {"tile_s3", "2"}};
    for (const auto& [name, page] : pages) EXPECT_EQ(atlas[name][1], page) << name;
    // Comparing page, position and size shows that grass_s8 points at the badge's own region and
    // not at a second copy on the same page.
    EXPECT_EQ(std::vector<std::string>(atlas["grass_s8"].begin() + 1, atlas["grass_s8"].begin() + 6),
              std::vector<std::string>(atlas["badge"].begin() + 1, atlas["badge"].begin() + 6));
    for (const char* page : {"art/Hud_0.png", "art/Hud_1.png", "art/Hud_2.png"}) {
        Image image = ReadPng(out / page);
        // No page holds more than two pictures of 44 x 44, so a picture from another group would
        // make it too large.
        EXPECT_LE(image.w * image.h, 2 * 44 * 44) << page << " holds only its group";
    }
    EXPECT_FALSE(fs::exists(out / "art/Hud_3.png"));
}

TEST_F(BakeTest, VersionListMatchesEveryOutput) {
    ASSERT_EQ(RunBake(source, out).status, 0);
    std::istringstream in(BakeRead(out / "version.txt"));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "# name\tlength\tcrc32");
    std::vector<std::string> names;
    for (; std::getline(in, line);) {
        auto f = Split(line, '\t');
        ASSERT_EQ(f.size(), 3u) << line;
        // The names are relative to the output folder, so each can be opened as it is listed.
        std::string bytes = BakeRead(out / f[0]);
        EXPECT_EQ(std::to_string(bytes.size()), f[1]) << f[0];
        // Eight hexadecimal digits and the closing zero. The digits are padded with zeros, so a
        // small checksum keeps its full width.
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08lx",
                      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
        EXPECT_EQ(crc, f[2]) << f[0];
        names.push_back(f[0]);
    }
    // Compares the whole list in its order, so an output left out fails as well as one that should
    // not be there.
    EXPECT_EQ(names,
              (std::vector<std::string>{"art/Test.atlas", "art/Test_0.png", "audio/ping.ogg", "tables/Fish.tsv"}));
    // A .tsv table is passed on byte for byte, unlike the .txt tables, which become .bytes files.
    EXPECT_EQ(BakeRead(out / "tables/Fish.tsv"), BakeRead(source / "tables/Fish.tsv"));
}

TEST_F(BakeTest, SecondRunSkipsAndAChangeRebakesOnlyItsUnit) {
    ASSERT_EQ(RunBake(source, out).status, 0);
    // Kept to the end of the test: none of the later bakes may write the atlas again.
    auto atlasTime = fs::last_write_time(out / "art/Test.atlas");

    BakeRun again = RunBake(source, out);
    // Three units for four output files: the atlas index and its page count as one, next to the
    // tune and the table.
    EXPECT_NE(again.output.find("0 baked, 3 unchanged, 0 removed"), std::string::npos) << again.output;

    // A touched file with the same content is not re-baked.
    fs::last_write_time(source / "art/Test/rig.svg", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    // The file time was set five seconds ahead, so it surely differs; that the unit is still
    // unchanged shows that content decides.
    EXPECT_NE(RunBake(source, out).output.find("0 baked, 3 unchanged"), std::string::npos);
    EXPECT_EQ(fs::last_write_time(out / "art/Test.atlas"), atlasTime);

    // Different content this time, so this one unit is baked and the other two are left alone.
    Write(source / "tables/Fish.tsv", "Id\tName\n1\tcod\n");
    EXPECT_NE(RunBake(source, out).output.find("1 baked, 2 unchanged"), std::string::npos);
    EXPECT_EQ(BakeRead(out / "tables/Fish.tsv"), "Id\tName\n1\tcod\n");

    fs::remove(source / "tables/Fish.tsv");
    // The removed source is not counted as unchanged. Its output has to go too, from the folder
    // and from version.txt, or the game would still find the old table.
    EXPECT_NE(RunBake(source, out).output.find("0 baked, 2 unchanged, 1 removed"), std::string::npos);
    EXPECT_FALSE(fs::exists(out / "tables/Fish.tsv"));
    EXPECT_EQ(BakeRead(out / "version.txt").find("Fish"), std::string::npos);
    EXPECT_EQ(fs::last_write_time(out / "art/Test.atlas"), atlasTime);
}

TEST_F(BakeTest, BadContentFailsWithFileAndLine) {
    struct Case {
        std::string file, content, message;
    };
    const std::vector<Case> cases = {
        {"art/Test/broken.svg", "<svg viewBox=\"0 0 4 4\">\n <rect/>\n <g>\n</svg>\n",
         "broken.svg:4: the SVG does not parse"},
        {"art/Test/variants.tsv", "# name\tsource\tcolours\nblue\tnope\tfur=#0000FF\n",
         "variants.tsv:2: variant 'blue' names no source 'nope'"},
        {"art/Test/variants.tsv", "rig-pink\trig\tfluff=#FFA3B1\n",
         "variants.tsv:1: source 'rig' has no class 'fluff'"},
        {"art/Test/rig-green.svg", "<svg viewBox=\"0 0 4 4\"><rect width=\"4\" height=\"4\"/></svg>",
         "duplicate sprite 'rig-green' in atlas Test"},
        {"art/Test/noid.svg",
         "<svg viewBox=\"0 0 4 4\">\n <rect width=\"4\" height=\"4\"/>\n <g data-pivot=\"0 0\"/>\n</svg>\n",
         "noid.svg:3: a rig part needs an id"},
        {"art/Test/huge.svg", "<svg viewBox=\"0 0 1100 10\"><rect width=\"1100\" height=\"10\"/></svg>",
         "huge.svg:1: sprite 'huge' is larger than a page"},
        {"audio/ping.ogg", "OggS", "ping.ogg:1: bakes to audio/ping.ogg, as audio/ping.abc does"},
        {"art/Test/atlas.txt", "density 2\n\n# pages\nsize 512\n", "atlas.txt:4: unknown setting 'size'"},
        {"art/Test/atlas.txt", "density 1.33\n", "atlas.txt:1: density 1.33 must lie in (0, 8]"},
        {"art/Test/atlas.txt", "page 1024 2048\n", "atlas.txt:1: expected 'page <value>'"},
        {"art/Test/atlas.txt", "density 2\ngroup\n", "atlas.txt:2: expected 'group <pattern> ...'"},
        {"art/Test/atlas.txt", "density 1\npage 64\n",
         "rig.svg:1: sprite 'rig' is larger than a page (44 x 82 with its border, pages are at most 64 x 64)"},
        {"audio/bad.abc", "X:1\nT:Bad\nK:Q\nc d e |]\n", "bad.abc:3: First K: field must specify key signature"},
        {"tables/TabDesc.txt", "# TabDesc\nt\t1\t\ttab_1\tdesc_1\nt\tx\t\ttab_2\tdesc_2\n",
         "TabDesc.txt:3: Can not parse data table string with exception 'Can not parse data row string for data "
         "table 'Varnok.DRTabDesc' with exception ''x' is not an int.'.'."},
        {"tables/TabDesc.txt", "#Note\tId\tNote\tDesc\tTab\nt\t1\t\ttab_1\tdesc_1\n",
         "TabDesc.txt:1: cell 3 is named 'Desc' but the row class reads column 'Tab' there"},
        // Lines end at CR LF as well: the header stands on line 3, as the table reader counts.
        {"tables/TabDesc.txt", "# TabDesc\r\n\r\n#Note\tId\tNote\tDesc\tTab\r\nt\t1\t\ttab_1\tdesc_1\r\n",
         "TabDesc.txt:3: cell 3 is named 'Desc' but the row class reads column 'Tab' there"},
        {"tables/Nope.txt", "n\t1\n", "Nope.txt:1: no row class reads a table named 'Nope'"},
    };
    for (const auto& c : cases) {
        // Puts the source back so that each case has a single fault; the output folder carries
        // over from case to case.
        fs::remove_all(source);
        fs::copy(kFixtures, source, fs::copy_options::recursive);
        Write(source / c.file, c.content);
        BakeRun run = RunBake(source, out);
        EXPECT_EQ(run.status, 1) << c.file;
        // Looks for the message anywhere in the output, so a path in front of the file name does
        // not matter.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.file << " said: " << run.output;
    }
}

TEST_F(BakeTest, TablesBecomeByteTables) {
    Write(source / "tables/TabDesc.txt", "#Note\tId\tNote\tTab\tDesc\nfirst\t7\tnote\ta\tb\n");
    ASSERT_EQ(RunBake(source, out).status, 0);
    // The id and the two texts reach the output, the content of the Note column does not. The
    // length is passed along so that the comparison would not stop at a zero byte.
    EXPECT_EQ(BakeRead(out / "tables/TabDesc.bytes"), std::string("\x05\x07\x01\x61\x01\x62", 6));
    EXPECT_FALSE(fs::exists(out / "tables/TabDesc.txt"));
}

TEST_F(BakeTest, ScoreBecomesTrimmedLevelledOgg) {
    ASSERT_EQ(RunBake(source, out).status, 0);
    // Cleared first, because libsndfile expects the format field to be 0 when it opens an ordinary
    // file for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open((out / "audio/ping.ogg").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    // The mask leaves the encoding alone; the container is kept in other bits of the same field.
    EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_VORBIS);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.samplerate, 44100);
    // One float a frame is enough only because the sound has a single channel.
    std::vector<float> samples(std::size_t(info.frames));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    // Four eighth notes at 160 beats a minute last 0.75 s, plus the instrument's release.
    EXPECT_GT(samples.size(), 44100u / 2);
    EXPECT_LT(samples.size(), 44100u * 4);
    float peak = 0, early = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
        if (i < 44100 / 50) early = std::max(early, std::fabs(samples[i]));
    }
    // A range and not one value, because lossy encoding shifts the peak a little: loud enough to
    // hear and clear of full scale at 1.
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 0.95f);
    EXPECT_GT(early, 0.01f);  // leading silence is gone: sound within the first 20 ms
}

// A minute of music once overflowed the encoder's stack when it was handed over in one piece.
TEST_F(BakeTest, MinuteLongScoreBakesWhole) {
    // A note is a quarter, and 240 quarters a minute make 0.25 s each, so a bar of four lasts one
    // second.
    std::string score = "X:1\nT:Long\nM:4/4\nL:1/4\nQ:1/4=240\nK:C\n";
    for (int bar = 0; bar < 60; ++bar) score += "c e g e |\n";
    Write(source / "audio/long.abc", score);
    BakeRun run = RunBake(source, out);
    ASSERT_EQ(run.status, 0) << run.output;
    SF_INFO info{};
    SNDFILE* file = sf_open((out / "audio/long.ogg").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    // Only the header data in `info` is needed, so the file is closed before the checks.
    sf_close(file);
    // Sixty bars of four beats at 240 a minute: 60 s, plus the last note's release.
    EXPECT_GT(info.frames, 44100 * 60 - 4410);
    // The room is a tenth of a second below (4410 samples) and two seconds above. A file cut
    // short, or one with a part written twice, falls outside.
    EXPECT_LT(info.frames, 44100 * 62);
}

// The game's tables, texts, configuration and skeletons, without art and audio, so that one broken line shows.
class ContentCheckTest : public BakeTest {
protected:
    // The base sets the paths and clears the output; the fixture assets it copied are then thrown
    // away for a copy of the real ones, so tests can break tables without touching the source
    // tree.
    void SetUp() override {
        BakeTest::SetUp();
        fs::remove_all(source);
        fs::create_directories(source);
        for (const char* folder : {"tables", "text", "config", "skeletons"})
            fs::copy(varnok::test::SourceDir() / "assets" / folder, source / folder, fs::copy_options::recursive);
    }
    // Replaces the first `from` in a source file; the fixture must hold it.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        // Only the first match changes, so `from` needs enough of the neighbouring columns, tabs
        // included, to hit the row that is meant.
        std::string text = BakeRead(source / file);
        auto at = text.find(from);
        // Leaves only this helper and not the calling test, which then goes on to bake the
        // unbroken content.
        ASSERT_NE(at, std::string::npos) << file << " lacks " << from;
        Write(source / file, text.replace(at, from.size(), to));
    }
};

TEST_F(ContentCheckTest, GameContentPassesAndEachBrokenLineFailsWithFileAndLine) {
    // The untouched content has to pass first, or a case below could fail for a reason that is not
    // its own.
    BakeRun clean = RunBake(source, out);
    ASSERT_EQ(clean.status, 0) << clean.output;

    // An empty message marks a case that must pass. The others may give just the part of the
    // message that matters.
    struct Case {
        std::string file, from, to, message;
    };
    const std::vector<Case> cases = {
        {"tables/Stage.txt", "\t1\t1\tui_level_1", "\t1\t99\tui_level_1",
         "Stage.txt:4: Stage 1: SceneId 99 names no Scene row"},
        {"text/stage.tsv", "\t卵石湾", "\t", "stage.tsv:2: text 'stage_name_1' has no Chinese"},
        {"text/stage.tsv", "\t卵石湾", "\t卵石湾", ""},  // a control: the unchanged text passes
        {"text/manager.tsv", "机器收益 x{1}", "机器收益 x{0}",
         "manager.tsv:2: text 'skilltype_desc_1' has other placeholders in English than in Chinese"},
        {"text/manager.tsv", "Machine revenue x{1}", "Machine revenue x{1} {coin}",
         "manager.tsv:2: text 'skilltype_desc_1' has other placeholders in English than in Chinese"},
        {"text/stage.tsv", "\tPebble Cove\t", "\tPebble Cove \xF0\x93\x80\x80\t",
         "stage.tsv:2: text 'stage_name_1': the font has no"},
        {"tables/Vehicle.txt", "150\t5\t16\t4\t5,10", "150\t5\t16\t5\t5,10",
         "Vehicle.txt:4: Vehicle 1001: CapacityAdd must be 4"},
        {"tables/Mission.txt", "101\t5\t1_6_5", "101\t5\t9_1_1",
         "Mission.txt:4: Mission 1: Reward '9_1_1': item type 9 cannot be granted"},
        {"tables/Mission.txt", "101\t5\t1_6_5", "101\t5\t8_1_1",
         "Mission.txt:4: Mission 1: Reward '8_1_1': a privilege cannot be shown"},
        {"tables/Package.txt", "\t8_6_1|1_8_500", "\t1_8_500",
         "Package.txt:6: Package 4: the premium pack must grant privilege 6"},
        {"config/DefaultConfig.txt", "offline_reward_diamond_cost\t", "offline_reward_diamond_cots\t",
         "DefaultConfig.txt:1: offline_reward_diamond_cost: the game reads this key; it is missing"},
        {"config/DefaultConfig.txt", "campaign crate\t2_5_1", "campaign crate\t2_5_1|1_2_5",
         "adcamp_reward_main: '2_5_1|1_2_5' has 2 parts, not 1"},
        {"tables/ManagerCard.txt", "manager_skillshow_17\t11_-1", "manager_skillshow_17\t11_-1|15_-1",
         "ManagerCard 18: skill 15 aimed at -1 is card 17's already; only the first card is read"},
        {"tables/ManagerUpgrade.txt", "\t16\t1\t2\t200\t0_1.1", "\t16\t1\t2\t200\t0_20",
         "ManagerUpgrade 317: skill 10 power 20 must be a factor from 1 to 10, not a percentage"},
        // What stage 1 gives every player: the cat coins for stage 2, the catalogues that crates and draws need.
        {"tables/Stage.txt", "\t5\t120000\t15\t1_2_50", "\t5\t120000\t900\t1_2_50",
         "Stage.txt:5: Stage 2: StageJellyCost 900 is more than the"},
        {"tables/RandomBoxRatio.txt", "box_wood\t0\t3\t4,1\t", "box_wood\t0\t3\t4,2\t",
         "RandomBoxRatio 1: crate 1 must open from the start: row 3 draws a card of catalogue 2"},
        {"tables/SpecialDeliveryLv.txt", "|4_1_1|", "|4_3_1|",
         "SpecialDeliveryLv 1: GachaInfo '4_3_1' draws a card of catalogue 3, which no player holds by stage 2"},
        // Shop and packs.
        {"tables/ShopCategory.txt", "401,403,402,404", "401,403,402,404,101",
         "ShopCategory 1002: item 101 sells currency 2; the category holds crates"},
        {"tables/Package.txt", "\t5_2\t4_0\t", "\t5_2\t2_0\t", "Package 10: trigger 2 pops up pack 8 already"},
        {"tables/Package.txt", "\t6_1\t2_0\t", "\t7_1\t2_0\t",
         "Package 8: ActiveCondition '7_1' must be -1 or a kind 1-6 and a value"},
        {"tables/Package.txt", "\t1\t1\t0\t1\t-1\t-1\t-1\t\t0\t", "\t1\t1\t0\t1\t-1\t12_0\t-1\t\t0\t",
         "Package 4: pops up, but only packs 1, 3, 8, 10, 11 and 14-17 have a page"},
        {"tables/SpecialDelivery.txt", "delivery_ad_2", "", "SpecialDelivery 2: an ad slot needs an AdId"},
        {"config/DefaultConfig.txt", "lumberpass_exp\tstars per purchase shown in the help\t500",
         "lumberpass_exp\tstars per purchase shown in the help\t100000", "LumberPass: a season gives"},
        // Workshop times.
        {"tables/WorkshopStep.txt", "\t1\t1\t1\t5\t1\t1\t33\t", "\t1\t1\t1\t5\t1\t1\t200\t",
         "WorkshopOrder 1: the steps before the last take 233 s"},
        {"config/DefaultConfig.txt", "3000|3500|4000|4500", "3000|3500|4000",
         "workshop_cooking_time: must hold 4 times, one per step of the longest blueprint"},
        {"config/DefaultConfig.txt", "3000|3500|4000|4500", "3|3.5|4|4.5", "workshop_cooking_time: must hold 4 times"},
        {"config/DefaultConfig.txt", "3000|3500|4000|4500", "3|4|4|5",
         "workshop_cooking_time: holds milliseconds: every time is at least 100"},
        // Framework groups and feeders.
        {"tables/UIGroup.txt", "UIMissionShortcut\t3\t\tUIMissionShortcut\t25", "UIMissionShortcut\t3\t\tShortcut\t25",
         "UIGroup: group 'UIMissionShortcut' is missing"},
        {"tables/UIGroup.txt", "UIMissionShortcut\t3\t\tUIMissionShortcut\t25",
         "UIMissionShortcut\t3\t\tUIMissionShortcut\t15", "the shortcut lies above the main screen"},
        {"tables/SoundGroup.txt", "SceneGoin_SFX\t6\t\tSceneGoin_SFX", "SceneGoin_SFX\t6\t\tScene_SFX",
         "SoundGroup 6: 'Scene_SFX' is no group the settings switch"},
        {"config/DefaultConfig.txt", "\tweights\t3_2_1", "\tweights\t30_2_1",
         "fishpond_fish_x_weight: must be small whole weights 1-9"},
    };
    for (const auto& c : cases) {
        // Starts each case from fresh content and an empty output, so faults do not add up and
        // nothing baked earlier is reused.
        SetUp();
        Replace(c.file, c.from, c.to);
        BakeRun run = RunBake(source, out);
        // The control goes through the same replacing and baking as the others, which shows that
        // rewriting a file does not by itself make the checks fail.
        if (c.message.empty()) {
            EXPECT_EQ(run.status, 0) << run.output;
            continue;
        }
        EXPECT_EQ(run.status, 1) << c.message;
        // The exit status alone would not do: a replacement could break something else and still
        // give 1.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.message << "\nsaid: " << run.output;
        // Nothing changed since: the checks run again and fail again.
        EXPECT_EQ(RunBake(source, out).status, 1) << c.message;
    }
}

// Every sprite a table names must be drawn, also in an atlas that holds none of them.
TEST_F(ContentCheckTest, MissingSpriteFails) {
    // The only picture drawn. It gives StageIcon an atlas in which stage 1 is served and stage 2
    // is not.
    Write(source / "art/StageIcon/ui_level_1.svg", "<svg viewBox=\"0 0 4 4\"><rect width=\"4\" height=\"4\"/></svg>");
    BakeRun run = RunBake(source, out);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Stage.txt:5: Stage 2: Icon names sprite 'ui_level_2', which StageIcon lacks"),
              std::string::npos)
        << run.output;
    // The one sprite that exists must not be reported. The quotes are part of the search, so a
    // longer name such as ui_level_10 would not match.
    EXPECT_EQ(run.output.find("'ui_level_1'"), std::string::npos) << run.output;
    // Belongs to another table and another atlas, and is found in the same run: the baker does not
    // stop at the first missing sprite.
    EXPECT_NE(run.output.find("ManagerCard 1: Icon names sprite 'icon_manager_1', which Manager lacks"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("the game shows sprite 'icon_jinbi', which Icon lacks"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("warning:"), std::string::npos) << run.output;
}

TEST_F(ContentCheckTest, UnchangedBakeSkipsTheChecks) {
    ASSERT_EQ(RunBake(source, out).status, 0);
    // A run of the checks writes their marker anew; an unchanged bake leaves it as it was.
    fs::path marker = out / ".bake-checked";
    ASSERT_TRUE(fs::exists(marker));
    // Set an hour back, so that a marker written anew would show a clearly later time, even where
    // file times are coarse.
    auto checkedAt = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(marker, checkedAt);
    BakeRun again = RunBake(source, out);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(fs::last_write_time(marker), checkedAt);
}
