/*
 * Showing and returning only toggle the object's active state; nothing is destroyed.
 */
#include "ui/widgets/ObjectViewController.h"

#include "platform/engine/GameObject.h"

void ObjectViewController::Show() { gameObject()->SetActive(true); }
void ObjectViewController::Return() { gameObject()->SetActive(false); }
