// The fields every backend answer carries; answer types derive from it with
// TESSERA_REFLECT_DERIVED(Answer, BaseResponse, ...).
#pragma once

#include <string>

#include "platform/core/Reflection.h"

namespace Zelt::Framework::Services::ZeltBackendBase::Models::Res {

struct BaseResponse {
    std::string retCode;  // "0" means success
    std::string msg;
    TESSERA_REFLECT_MEMBERS(BaseResponse, ::Platform::Reflection::MakeField("ret_code", &BaseResponse::retCode),
                            ::Platform::Reflection::MakeField("msg", &BaseResponse::msg))
};

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Models::Res
