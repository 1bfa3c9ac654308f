// Entities as boxed values and as a view's hold: handles that never own the entity, and a hold
// that keeps a destroyed entity from being handed out again while it is held.
#include <gtest/gtest.h>

#include "world/contexts/Contexts.h"
#include "world/contexts/EntityValue.h"
#include "world/game/GameEntity.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

namespace {

// Checks the two ways of referring to an entity: a box, which leaves the retain count as it was,
// and an EntityHold, which registers itself as one more retainer. The tests read retainCount,
// IsRetainedBy and the pointers that CreateEntity returns to tell whether an entity may be reused.
// The fixture builds new contexts for each test, so the pool of destroyed entities starts empty.
class EntityValueTest : public ::testing::Test {
protected:
    Contexts contexts;
    MetaContext& meta = *contexts.meta;
};

TEST_F(EntityValueTest, ABoxIsANonOwningHandleOfItsOwnType) {
    EXPECT_TRUE(BoxEntity<MetaEntity>(nullptr).IsNull());
    MetaEntity* entity = meta.CreateEntity();
    const int retains = entity->retainCount();
    const Platform::Value boxed = BoxEntity(entity);
    EXPECT_EQ(entity->retainCount(), retains) << "the context owns its entities";
    EXPECT_EQ(UnboxEntity<MetaEntity>(boxed), entity);
    EXPECT_EQ(BoxEntity(entity), boxed) << "two boxes of one entity are equal";
    EXPECT_EQ(UnboxEntity<GameEntity>(boxed), nullptr) << "another entity type";
    // A value of another kind, or no value, unboxes to null instead of throwing.
    EXPECT_EQ(UnboxEntity<MetaEntity>(Platform::Value(3)), nullptr);
    EXPECT_EQ(UnboxEntity<MetaEntity>(Platform::Value()), nullptr);
}

TEST_F(EntityValueTest, AHoldRetainsOnceAndReadsNullOnceTheEntityIsDestroyed) {
    MetaEntity* entity = meta.CreateEntity();
    const int retains = entity->retainCount();
    {
        EntityHold<MetaEntity> hold;
        EXPECT_FALSE(hold.Held());
        EXPECT_EQ(hold.Live(), nullptr);
        hold.Set(entity);
        hold.Set(entity);
        EXPECT_EQ(entity->retainCount(), retains + 1) << "holding the same entity again changes nothing";
        EXPECT_EQ(hold.Live(), entity);

        entity->Destroy();
        EXPECT_TRUE(hold.Held());
        EXPECT_EQ(hold.Live(), nullptr);
        // Live already reads null here, yet setting the same entity must keep the retain.
        hold.Set(entity);
        EXPECT_TRUE(entity->IsRetainedBy(&hold));
        EXPECT_NE(meta.CreateEntity(), entity) << "a held entity is not reused";

        MetaEntity* other = meta.CreateEntity();
        // Moving on releases the destroyed entity, which becomes reusable from this point.
        hold.Set(other);
        EXPECT_FALSE(entity->IsRetainedBy(&hold));
        EXPECT_TRUE(other->IsRetainedBy(&hold));
        hold.Set(nullptr);
        EXPECT_FALSE(hold.Held());
        EXPECT_FALSE(other->IsRetainedBy(&hold));
        // other is alive, so the release at the end of the scope puts nothing new up for reuse and
        // the next CreateEntity must return the first entity.
        hold.Set(other);
    }
    MetaEntity* reused = meta.CreateEntity();
    EXPECT_EQ(reused, entity) << "released, the destroyed entity goes back to the context";
}

}  // namespace
