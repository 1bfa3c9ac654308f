// Objects that Game components only point to; their classes belong to the board game, the
// user interface and the framework's grid.
#pragma once

class ICameraController;
class ViewController;
class ContextUIObject;

namespace Zelt::Framework::Utils {
class IObjectGridView;
}
