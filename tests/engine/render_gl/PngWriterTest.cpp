/*
 * Checks that pixels written as PNG come back unchanged from an independent decoder, stb_image,
 * and that bad input is refused with a logged error. Encode returns the bytes as a string, empty
 * on failure. Write puts the same bytes into a file and reports success as a bool.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/PngWriter.h"
#include "tests/support/TempDir.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

// A 3 × 2 picture: red, green, blue on the top row; white, black, half-transparent grey below.
std::vector<uint8_t> Picture() {
    return {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
            255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 100};
}

TEST(PngWriterTest, APictureSurvivesTheRoundTripTopRowFirst) {
    const std::vector<uint8_t> pixels = Picture();
    const std::string png = Engine::PngWriter::Encode(3, 2, pixels);
    ASSERT_GT(png.size(), 8u);
    // The PNG signature is 8 bytes long and starts with a non-text byte, so the letters begin at
    // position 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* decoded =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                              static_cast<int>(png.size()), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // 3 * 2 pixels of 4 channels are 24 bytes. The grey pixel with alpha 100 must keep its 128s,
    // so colours are not multiplied by alpha.
    EXPECT_EQ(std::vector<uint8_t>(decoded, decoded + 24), pixels);
    stbi_image_free(decoded);
}

TEST(PngWriterTest, AWrongSizeIsRefusedAndAFileIsWrittenWhole) {
    Engine::LogCapture log;
    // 4 * 2 * 4 = 32 bytes would be needed, but the picture has 24.
    EXPECT_TRUE(Engine::PngWriter::Encode(4, 2, Picture()).empty());
    // Here the byte count does match, 0 for 0 pixels, so the empty size has to be refused for
    // itself.
    EXPECT_TRUE(Engine::PngWriter::Encode(0, 0, {}).empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);

    TestSupport::TempDir directory("png");
    const std::filesystem::path path = directory / "shot.png";
    ASSERT_TRUE(Engine::PngWriter::Write(path.string(), 3, 2, Picture()));
    const std::string written = TestSupport::TempDir::ReadFile(path);
    EXPECT_EQ(written, Engine::PngWriter::Encode(3, 2, Picture()));
    // Nothing is left beside it.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(directory.Path())) {
        ++files;
    }
    // Just the picture itself, so any temporary file used while writing must be gone by now.
    EXPECT_EQ(files, 1u);
    // A folder that does not exist: logged, no file, no crash.
    log.Clear();
    EXPECT_FALSE(
        Engine::PngWriter::Write((directory / "missing" / "shot.png").string(), 3, 2, Picture()));
    // At least one, so the test does not depend on how many messages the failed write logs.
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
