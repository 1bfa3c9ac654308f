/*
 * Registers, under a type's name, a function that turns an untyped pointer into the engine object
 * behind it, so the JSON code can reach that object without knowing the board's classes.
 */
#include "board/views/EngineObjectCasts.h"

#include "board/contextui/ContextUIObject.h"
#include "board/entityview/ICameraController.h"
#include "board/entityview/ViewController.h"
#include "framework/grid/IObjectGridView.h"
#include "world/contexts/WorldJson.h"

void EngineObjectCasts::Register() {
    // The pointer must have been a ViewController pointer before it lost its type: the cast
    // restores that type first, and the conversion to the Object base can then adjust the address.
    WorldJson::SetEngineObjectOf("ViewController", [](const void* p) -> const Platform::Object* {
        return static_cast<const ViewController*>(p);
    });
    WorldJson::SetEngineObjectOf("ContextUIObject", [](const void* p) -> const Platform::Object* {
        return static_cast<const ContextUIObject*>(p);
    });
    // Interfaces: the behaviour that implements them, if any.
    WorldJson::SetEngineObjectOf("ICameraController", [](const void* p) {
        return dynamic_cast<const Platform::Object*>(static_cast<const ICameraController*>(p));
    });
    WorldJson::SetEngineObjectOf("Zelt::Framework::Utils::IObjectGridView", [](const void* p) {
        return dynamic_cast<const Platform::Object*>(static_cast<const Zelt::Framework::Utils::IObjectGridView*>(p));
    });
}
