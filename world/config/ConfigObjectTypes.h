// Objects that Config components only hold: parsed script functions and cron expressions,
// built by the script language and the cron evaluator.
#pragma once

namespace Zelt::Framework::Utils::ZeltScript {
class AbstractZeltScriptFunction;
}

namespace Platform::Cron {
class CronExpression;
}
