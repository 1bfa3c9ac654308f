/*
 * Plays a banner letter by letter and offers a console entry that sends a test one. Fly keeps the
 * object invisible while it lays out the text and queues delayed tweens per character, then shows
 * it, holds, and queues the shrinking tweens. It never waits on the tweens themselves: its pauses
 * are worked out from the same 0.05 s step per character, so delays, tween lengths and pauses must
 * change together.
 */
#include "ui/flyers/NewAreaTextFlyingObject.h"

#include <memory>

#include "devtools/entries/ConsoleEntries.h"
#include "devtools/entries/ConsoleHost.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"

using Platform::Tweening::Tweens;

void NewAreaTextFlyingObject::Text() {
    auto* module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    if (!module) return;
    auto data = std::make_shared<TextFlyingObjectData>();
    // Replaces the default text template that the record's constructor has set.
    data->assetPath = Asset;
    data->startViewportPosition = {0.5f, 0.5f, 0.5f};
    data->text = "Test Room";
    module->CreateFlyingObject(data);
}

Platform::Routine NewAreaTextFlyingObject::Fly(std::shared_ptr<TextFlyingObjectData> data, std::function<void()> onReached) {
    if (confetti) confetti->gameObject()->SetActive(false);
    transform()->localPosition({data->StartCanvasPosition.x, data->StartCanvasPosition.y, 0});
    // Alpha stays 0 until every letter has been scaled to 0, so text already in the instance is
    // not seen at full size.
    if (canvasGroup) canvasGroup->alpha(0);
    co_await Platform::Wait::Seconds(0.3f);

    if (confetti) confetti->gameObject()->SetActive(true);
    for (Platform::Ui::Text* text : textGroup) {
        if (!text) continue;
        text->text(" New Area \n <size=170>" + data->text + "</size> ");
        // Rebuilds the text at once, so that the character count and offsets read below belong to
        // the new string.
        text->ForceMeshUpdate();
        const int count = text->characterCount();
        for (int i = 0; i < count; ++i) {
            const Platform::float3 offset = text->charOffset(i);
            text->charOffset(i, {offset.x, offset.y - 1, offset.z});
            text->charScale(i, {0, 0, 0});
            const float delay = 0.05f * static_cast<float>(i);
            Tweens::CharOffsetY(text, i, 0, 0.7f)->SetEase(Easing::EaseType::ElasticOut, 1, 0.6f)->SetDelay(delay);
            Tweens::CharScale(text, i, {1, 1, 1}, 0.7f)->SetEase(Easing::EaseType::ElasticOut, 2, 0.6f)->SetDelay(delay);
        }
    }
    co_await Platform::Wait::EndOfFrame();

    if (canvasGroup) canvasGroup->alpha(1);
    const int firstCount = !textGroup.empty() && textGroup[0] ? textGroup[0]->characterCount() : 0;
    // For 20 characters this waits 1.7 s; the last letter starts at 0.95 s and lands at 1.65 s.
    // The first text sets the pause for the whole group, and an empty group still waits 0.7 s.
    co_await Platform::Wait::Seconds(HoldSeconds(firstCount));
    for (Platform::Ui::Text* text : textGroup) {
        if (!text) continue;
        const int count = text->characterCount();
        for (int i = 0; i < count; ++i)
            Tweens::CharScale(text, i, {0, 0, 0}, 0.4f)
                ->SetEase(Easing::EaseType::BackIn, 2)
                ->SetDelay(0.05f * static_cast<float>(i));
    }
    // For 20 characters this is 1.4 s, while the last letter has shrunk after 0.95 + 0.4 = 1.35 s.
    co_await Platform::Wait::Seconds(0.05f * static_cast<float>(firstCount) + 0.4f);
    if (onReached) onReached();
}

// The command closes (or opens) the console first, so the banner is seen.
ZELT_CONSOLE_ENTRIES(new_area_text) {
    r.Action(
        "new_area_text",
        [] {
            if (auto* console = Zelt::Dev::Console::ConsoleHost::Current()) console->Toggle();
            NewAreaTextFlyingObject::Text();
        },
        "Text");
}
