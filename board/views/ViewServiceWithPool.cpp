/*
 * Gives an entity a pooled object as its view and takes it back. AddView binds the entity to a
 * ViewController on the instance and registers the instance's event listeners; ReturnView undoes
 * this in order before pooling the object. OnInit must have run first, as it sets the pool both
 * use.
 */
#include "board/views/ViewServiceWithPool.h"

#include "board/entityview/IEventListener.h"
#include "board/entityview/ViewController.h"
#include "framework/pools/GameObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "shell/services/SceneService.h"
#include "world/contexts/Contexts.h"

using Zelt::Framework::Services::ServiceStatus;

void ViewServiceWithPool::OnInit() {
    pool = &Zelt::Framework::Utils::GameObjectPool::Instance();
    Status = ServiceStatus::INITIALIZED;
}

void ViewServiceWithPool::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void ViewServiceWithPool::AddView(GameEntity* entity, GameContext* context) {
    Platform::GameObject* instance = pool->GetGameObject(entity->prefab()->path);
    if (!instance) return;
    // Done before the listeners register, because a listener may apply the entity's own transform
    // at once and a later reset would wipe that out.
    instance->transform()->position({1.f, 1.f, 1.f});
    instance->transform()->localEulerAngles({0.f, 0.f, 0.f});
    auto* controller = instance->GetComponent<ViewController>();
    // A template without a controller of its own gets the plain one, so the entity's view has a
    // controller either way.
    if (!controller) controller = instance->AddComponent<ViewController>();
    entity->AddView(controller);
    controller->Link(entity, context);
    for (IEventListener* listener : instance->GetComponents<IEventListener>()) listener->RegisterListeners(entity);
    SceneService::InitializeEntityBehaviours(instance, *context);
    controller->Show();
}

// The entity must have a view, though its controller may be null. Listeners are removed first,
// while the entity is still linked; left registered, they would go on moving an object that sits
// in the pool or serves another entity.
void ViewServiceWithPool::ReturnView(GameEntity* entity) {
    ViewController* controller = entity->view()->controller;
    Platform::GameObject* object = controller ? controller->gameObject() : nullptr;
    if (object)
        for (IEventListener* listener : object->GetComponents<IEventListener>()) listener->DeregisterListeners(entity);
    if (controller) controller->Unlink();
    entity->RemoveView();
    if (object) pool->PoolGameObject(object);
}
