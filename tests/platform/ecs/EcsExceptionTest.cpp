#include <gtest/gtest.h>

#include <string>

#include "platform/ecs/EcsException.h"

using Platform::Ecs::EcsException;

TEST(EcsException, FullTextIsMessageLineBreakHint) {
    // The unique-component refusal of the world is built this way: its message holds a line
    // break of its own, so the full text has three lines.
    EcsException e("Could not set Camera!\nGame already has an entity with CameraComponent!",
                   "You should check if the context already has a cameraEntity before setting it or use "
                   "context.ReplaceCamera().");
    EXPECT_EQ(std::string(e.what()),
              "Could not set Camera!\nGame already has an entity with CameraComponent!\nYou should check if the "
              "context already has a cameraEntity before setting it or use context.ReplaceCamera().");
    EXPECT_STREQ(e.TypeName(), "EcsException");
    Platform::Ecs::EntityIndexException derived("m", "h");
    EXPECT_STREQ(derived.TypeName(), "EntityIndexException");
    EXPECT_STREQ(Platform::ExceptionTypeName(derived), "EntityIndexException");
}
