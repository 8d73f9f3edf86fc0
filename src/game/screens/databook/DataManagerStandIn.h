#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

// The data book's place on the map scene until the book itself arrives: it shows and hides its
// page, opens it, and shows the book button's new mark while a figure met is still unread.
class DataManagerStandIn : public engine::Component {
public:
    engine::Ref<engine::Image> noLookMark;
    int openCount = 0;

    void SetActive(bool isActive) { gameObject()->SetActive(isActive); }
    void OpenPop() { ++openCount; }
    void LookMarkCheck();
};
