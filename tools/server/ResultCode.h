#pragma once
// The result codes this server answers with (the client's result-code table holds their texts).

namespace ResultCode {
enum : int {
    Success = 0,
    PhoneRegistered = 200,
    PhoneNotRegistered = 203,
    InvalidPhone = 207,
    InvalidVerificationCode = 208,
    WrongVerificationCode = 213,
    ParameterError = 226,
    DeviceCutOff = 238,
    DeviceBusy = 252,
    SessionExpired = 405,
    DeviceUnknown = 2000,
    DeviceBound = 2001,
    NoBinding = 2005,
    AlertSettingFailed = 3001,
    AlertTypeFailed = 3003,
    NoImeiInformation = 4000,
    NoInstruction = 4009,
    FenceMissing = 5005,
    FenceParametersEmpty = 5006,
    ConfigurationFailed = 8002,
    InvalidParameters = 12002,
    WrongLogin = 21003,
};
}
