/*
 * Copies the Meta score or high score into the label, writing the text only when the value differs
 * from the last one shown or a refresh is forced.
 */
#include "ui/screens/MetaScoreText.h"

#include <string>

#include "platform/ui/Text.h"
#include "world/contexts/Contexts.h"

void MetaScoreText::Refresh(bool force) {
    MetaContext* meta = Contexts::sharedInstance().meta.get();
    std::int64_t value = 0;
    if (source == Source::Score) {
        if (auto* s = meta->score()) value = s->value;
    } else {
        if (auto* s = meta->highScore()) value = s->value;
    }
    if (!force && value == shown_) return;
    shown_ = value;
    if (text) text->text(prefix + std::to_string(value));
}
