/*
 * Gives each object its id and life token, and hands destruction and scene moves to the
 * ObjectRegistry, which does the work. The search templates in the header filter the list built by
 * AllLiveObjects.
 */
#include "platform/engine/Object.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneInternal.h"
#include "platform/engine/Transform.h"

namespace Platform {

// The value behind life_ is not read; the token matters because a Ref sees it expire when the
// registry resets it.
Object::Object(std::string name)
    : name_(std::move(name)), id_(ObjectRegistry::Get().NextId()), life_(std::make_shared<int>(0)) {}

Object::~Object() = default;

const std::string& Object::name() const { return name_; }
void Object::name(std::string value) { name_ = std::move(value); }

void Object::Destroy(Object* object, float delay) { ObjectRegistry::Get().RequestDestroy(object, delay); }

void Object::DestroyImmediate(Object* object) { ObjectRegistry::Get().DestroyNow(object); }

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || object->IsDestroyed()) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;
    ObjectRegistry::Get().MoveToScene(go->transform()->root()->gameObject(), SceneInternal::kPersistentHandle);
}

// Each game object is followed by its components, in creation order of the game objects, so
// FindObjectOfType returns a match on the oldest one.
std::vector<Object*> Object::AllLiveObjects(bool includeInactive) {
    std::vector<Object*> out;
    for (GameObject* go : ObjectRegistry::Get().Objects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        out.push_back(go);
        for (const auto& c : go->components())
            if (!c->IsDestroyed()) out.push_back(c.get());
    }
    return out;
}

}  // namespace Platform
