/*
 * Keeps one instance of a bound template under the binder and replaces it at enable and on each
 * notice for the property. Disabling does not remove the instance; the next enable replaces it.
 * The two binders differ when the value gives no template: the plain one keeps what it shows, the
 * pooled one has already given its instance back.
 */
#include "ui/binding/UIPrefabBinder.h"

#include "framework/pools/GameObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "ui/binding/BinderValues.h"

namespace Zelt::UI {

namespace {
// Resets whatever placement the template or an earlier use left. Position and scale are relative
// to the parent.
void Place(Platform::GameObject* instance, Platform::Transform* parent) {
    instance->transform()->SetParent(parent, false);
    instance->transform()->localPosition({0, 0, 0});
    instance->transform()->localScale({1, 1, 1});
    instance->transform()->eulerAngles({0, 0, 0});
}
}  // namespace

void UIPrefabBinder::OnEnable() {
    UIBinderBase::OnEnable();
    UpdatePrefab();
}

void UIPrefabBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == prefabResourceBindingProperty.name) UpdatePrefab();
}

void UIPrefabBinder::UpdatePrefab() {
    const Platform::Prefab* prefab = BinderValues::Template(prefabResourceBindingProperty.GetPropertyValue(viewModelBase));
    if (!prefab) return;
    // The weak reference tests false when something else has destroyed the instance, so it is not
    // destroyed twice.
    if (go) Platform::Object::Destroy(go.Get());
    go = nullptr;
    Platform::GameObject* instance = Platform::Object::Instantiate(*prefab, transform());
    if (!instance) return;
    Place(instance, transform());
    go = instance;
}

void UIPooledPrefabBinder::OnEnable() {
    UIBinderBase::OnEnable();
    UpdatePrefab();
}

void UIPooledPrefabBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == prefabResourceBindingProperty.name) UpdatePrefab();
}

void UIPooledPrefabBinder::UpdatePrefab() {
    auto& pool = Zelt::Framework::Utils::GameObjectPool::Instance();
    // Returned before the new value is read, so an empty path or a value of another type leaves
    // nothing shown.
    if (go) pool.PoolGameObject(go.Get());
    go = nullptr;
    const Platform::Value value = prefabResourceBindingProperty.GetPropertyValue(viewModelBase);
    Platform::GameObject* instance = nullptr;
    // A template handle is tried first; only a text value is looked up as a path.
    if (const Platform::Prefab* prefab = BinderValues::Template(value)) {
        instance = pool.GetGameObject(prefab);
    } else if (value.Is<std::string>()) {
        const std::string path = value.As<std::string>();
        if (path.empty()) return;
        instance = pool.GetGameObject(path);
    }
    // An unknown path gives no instance (the pool has logged it): nothing is shown.
    if (!instance) return;
    Place(instance, transform());
    // Activated after placement, so code that runs on activation finds the final parent and
    // position.
    instance->SetActive(true);
    go = instance;
}

}  // namespace Zelt::UI
