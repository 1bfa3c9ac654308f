// A pooled view that can be shown and handed back.
#pragma once

class IObjectView {
public:
    virtual ~IObjectView() = default;
    virtual void Show() = 0;
    virtual void Return() = 0;
};
