// The authored asset "Tutorial/TutorialFlows": the flows in order, each node keeping its kind.
//   {"flows": [{"enabled": true, "flow": {"flowId": "...", "oneTime": true, "requiredFlows": [],
//     "nodes": [{"kind": "event", "id": "PopupOpened", "data": {"popupId": "..."}},
//               {"kind": "condition", "id": "CanAffordCurrency", "data": {"currencyId": "gold", "amount": 5}},
//               {"kind": "step", "id": "...", "template": "Prefabs/...", "isCheckpoint": false}, null]}}]}
// An event node's payload type follows its event name (PopupOpened, NextButtonClicked; any
// other name carries an empty payload); a condition's follows its condition name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/tutorial/TutorialFlow.h"

struct FlowData {
    bool enabled = true;  // loading does not consult it
    std::shared_ptr<TutorialFlow> flow;
};

class TutorialFlows {
public:
    static constexpr const char* ResourcePath = "Tutorial/TutorialFlows";

    std::vector<FlowData> flows;

    // FormatException naming the file and the member that is wrong.
    static TutorialFlows Parse(const std::string& text, const std::string& name = ResourcePath);

    // Authoring faults that read but keep a flow from ever starting or passing a node, one line
    // each naming the flow: an id used twice, a flow that requires itself, a required id that
    // names no flow, flows that require each other in a cycle, an event no code sends.
    std::vector<std::string> Problems() const;
};
