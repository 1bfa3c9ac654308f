/*
 * Builds the board's two object trees in code and registers their builders under the template
 * paths. Each builder creates a root with its view component, adds children through AddSprite and
 * AddText, and stores the renderers in the view's fields, which is how the view reaches its parts.
 * Parts that follow the theme also get a tint component with a key and a base colour.
 */
#include "board/controllers/BoardPrefabs.h"

#include "board/lesson/TutorialHandController.h"
#include "board/views/BlockView.h"
#include "board/views/BoardThemeTint.h"
#include "board/views/GridView.h"
#include "board/views/ObjectUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldRenderer.h"
#include "ui/framework/SpriteLoader.h"

using Platform::GameObject;
using Platform::Render::SpriteRenderer;
using Platform::Render::TextRenderer;

namespace {
// Sorting orders within the board: background, tiles, faces, numbers, lesson.
constexpr int BoardOrder = 0;
constexpr int TileOrder = 1;
// A block's three children sit on the same spot, so these orders decide what covers what: the tile
// lies under the face and the face under the number.
constexpr int FaceOrder = 2;
constexpr int NumberOrder = 3;
constexpr int LessonOrder = 10;

// A null sprite name leaves the renderer without a sprite, to be set later.
SpriteRenderer* AddSprite(GameObject* parent, const char* name, const char* sprite, int order) {
    GameObject* object = GameObject::Create(name, parent->transform());
    auto* renderer = object->AddComponent<SpriteRenderer>();
    if (sprite) renderer->sprite(Zelt::UI::SpriteLoader::GetSprite(sprite));
    renderer->sortingOrder(order);
    return renderer;
}

TextRenderer* AddText(GameObject* parent, const char* name, Platform::float2 box, float fontSize, int order) {
    GameObject* object = GameObject::Create(name, parent->transform());
    auto* text = object->AddComponent<TextRenderer>();
    text->size(box);
    text->settings().fontSize = fontSize;
    text->settings().bold = true;
    // With wrapping and rich text off, a string stays on one line and its characters are shown as
    // they are, not read as markup.
    text->settings().wrap = false;
    text->settings().richText = false;
    text->settings().alignment = Platform::Render::TextAnchor::MiddleCenter;
    text->sortingOrder(order);
    return text;
}

// The fills of the "background" and "board" sprites of the Tiles atlas.
constexpr Platform::Color kTileColor = Platform::Color::FromBytes(0xd9, 0xd2, 0xc5);
constexpr Platform::Color kBoardColor = Platform::Color::FromBytes(0x8f, 0x86, 0x76);
// The light theme's text colour, for a board drawn without a theme.
constexpr Platform::Color kLessonTextColor = Platform::Color::FromBytes(0x2e, 0x2a, 0x26);

// The tint goes on the sprite's own object, next to the renderer it is meant for. The base colour
// is the fill already painted into the atlas sprite, so it has to change together with the
// artwork.
void Tinted(SpriteRenderer* sprite, const char* key, Platform::Color base) {
    auto* tint = sprite->gameObject()->AddComponent<BoardThemeTint>();
    tint->key = key;
    tint->baseColor = base;
}

GameObject* BuildBlock(Platform::Transform* parent) {
    GameObject* root = GameObject::Create("Block", parent);
    auto* view = root->AddComponent<BlockView>();
    view->gridBlock = AddSprite(root, "GridBlock", "Tiles#background", TileOrder);
    Tinted(view->gridBlock, "grid_block", kTileColor);
    // Unlike the tile beneath it, the face gets no theme tint.
    view->pieceBlock = AddSprite(root, "PieceBlock", "Tiles#1", FaceOrder);
    view->text = AddText(root, "Text", {1.0f, 1.0f}, 0.3f, NumberOrder);
    // A placeholder until the view is given a real block.
    view->text->text("?");
    return root;
}

GameObject* BuildGrid(Platform::Transform* parent) {
    GameObject* root = GameObject::Create("Grid", parent);
    auto* view = root->AddComponent<GridView>();
    view->background = AddSprite(root, "Background", "Tiles#board", BoardOrder);
    Tinted(view->background, "board", kBoardColor);
    // Scaled to 0.1 so the lesson's pulse runs between 0.1 and 0.11.
    view->infoText = AddText(root, "InfoText", {50.0f, 6.0f}, 4.0f, LessonOrder);
    // At scale 0.1 the 50 by 6 box covers 5 by 0.6 units and font size 4 acts as 0.4. Box, font
    // size and scale therefore have to be changed together.
    view->infoText->transform()->localScale({GridView::InfoTextScale, GridView::InfoTextScale, GridView::InfoTextScale});
    // The instruction stands on the screen's background, not on the board: the theme's text colour.
    auto* lessonColour = view->infoText->gameObject()->AddComponent<BoardThemeTint>();
    // Set by hand because Tinted accepts only a SpriteRenderer, and this is a text.
    lessonColour->key = "text";
    lessonColour->baseColor = kLessonTextColor;
    // The holder carries the controller and stays active; the sprite is a child, so the hand can
    // be hidden without deactivating the controller's own object.
    GameObject* handHolder = GameObject::Create("TutorialHand", root->transform());
    auto* hand = handHolder->AddComponent<TutorialHandController>();
    hand->hand = AddSprite(handHolder, "Hand", "Tiles#hand", LessonOrder)->gameObject();
    hand->hand->SetActive(false);
    // The view gets the holder, not the sprite; the sprite is reached through the controller's
    // hand field.
    view->tutorialHand = handHolder;
    return root;
}
}  // namespace

void BoardPrefabs::Register() {
    // Only the function is handed over here; the paths come from ObjectUtils, so that registration
    // and lookup share one spelling.
    Platform::Prefab::Register(ObjectUtils::GridPrefab, BuildGrid);
    Platform::Prefab::Register(ObjectUtils::BlockPrefab, BuildBlock);
}
