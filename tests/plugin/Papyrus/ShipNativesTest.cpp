#include "Papyrus/ShipNatives.h"

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "sim/Camera.h"

namespace {

using Ship = vpe::test::NativesTest;

TEST_F(Ship, VehicleCameraStateIsTheCurrentStatesNumber)
{
    for (const int state : {0, 8, 19, 255}) {
        sim::Camera::SetState(static_cast<std::uint8_t>(state));
        EXPECT_EQ(Call("GetVehicleCameraState").i, state);
    }
    sim::Camera::SetState(std::nullopt);
    EXPECT_EQ(Call("GetVehicleCameraState").i, 0) << "no current state";
    sim::Camera::SetState(9);
    sim::Camera::SetPresent(false);
    EXPECT_EQ(Call("GetVehicleCameraState").i, 0) << "no camera";
}

} // namespace
