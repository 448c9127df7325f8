// The driver's camera command: where the stage camera ends up, inside the stage's bounds and zoom range.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "Driver.h"
#include "TestPaths.h"

namespace {

TEST(DriverCamera, MovesAndZoomsWithinTheStageBounds) {
    std::string error;
    auto script = drive::ParseScript("camera -41 28 6\ncamera 7 28\ncamera 1000 -1000 50\ncamera 0 0 1\n", error);
    ASSERT_TRUE(script) << error;
    drive::DriverOptions options;
    options.tutorial = false;
    options.language = "en";
    options.assetFolder = varnok::test::BinaryDir() / "data";
    drive::Driver driver(options);
    ASSERT_TRUE(driver.Run(*script)) << driver.Failure();
    ASSERT_EQ(driver.Output().size(), 4u);
    auto at = [&](std::size_t i) { return nlohmann::json::parse(driver.Output()[i]); };
    // Inside the bounds the camera goes where it is told, at the zoom it is told.
    EXPECT_NEAR(at(0)["x"].get<double>(), -41, 1e-4);
    EXPECT_NEAR(at(0)["y"].get<double>(), 28, 1e-4);
    EXPECT_NEAR(at(0)["half"].get<double>(), 6, 1e-4);
    // Without a zoom the last one stands.
    EXPECT_NEAR(at(1)["x"].get<double>(), 7, 1e-4);
    EXPECT_NEAR(at(1)["half"].get<double>(), 6, 1e-4);
    // Past the bounds and the zoom range: the farthest zoom, the view's corner on the bounds' corner.
    const double half = 20, width = half * 750.0 / 1560.0;
    EXPECT_NEAR(at(2)["half"].get<double>(), half, 1e-4);
    EXPECT_NEAR(at(2)["x"].get<double>(), 65 - width, 1e-3);
    EXPECT_NEAR(at(2)["y"].get<double>(), 5 + half, 1e-3);
    // The nearest zoom, likewise.
    EXPECT_NEAR(at(3)["half"].get<double>(), 6, 1e-4);
    EXPECT_NEAR(at(3)["x"].get<double>(), 0, 1e-4);
    EXPECT_NEAR(at(3)["y"].get<double>(), 5 + 6, 1e-3);
}

}  // namespace
