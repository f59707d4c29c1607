// The publisher's runtime-permission plug-in: three static calls, answered later by a message.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// Permissions are texts such as "android.permission.CAMERA". A request is answered later, on
// the main thread, by one of the answer messages below sent through PlatformMessages to the
// object the plug-in answers to, with the permission as the argument.
class PermissionPlugin {
public:
    static constexpr const char* kReceiverObject = "NativeActivity";
    static constexpr const char* kGrantedMessage = "_OnPermissionGranted";
    static constexpr const char* kDeniedOnceMessage = "_OnPermissionDeniedOnce";
    static constexpr const char* kDeniedForeverMessage = "_OnPermissionDeniedForever";

    PermissionPlugin() = default;
    virtual ~PermissionPlugin() = default;
    PermissionPlugin(const PermissionPlugin&) = delete;
    PermissionPlugin& operator=(const PermissionPlugin&) = delete;

    virtual bool hasPermission(const std::string& permission) = 0;
    virtual bool isPermissionDeniedForever(const std::string& permission) = 0;
    virtual void requestPermission(const std::string& permission) = 0;
};

enum class PermissionAnswer { Granted, DeniedOnce, DeniedForever };

std::optional<PermissionAnswer> parsePermissionAnswer(std::string_view text);
std::string_view permissionAnswerMessage(PermissionAnswer answer);
// Posts the answer message as the plug-in would.
void postPermissionAnswer(PermissionAnswer answer, const std::string& permission);

// The process's plug-in; HeadlessPermissionPlugin unless a front end set another.
PermissionPlugin& permissionPlugin();
// nullptr goes back to the headless stand-in.
void setPermissionPlugin(std::unique_ptr<PermissionPlugin> plugin);

// The stand-in of headless runs and tests. Nothing is granted at first. Answers are told with
// answerNext, before or after the request: one told first waits for the next request, and a
// request with none told waits for one. A grant is remembered, as the device would.
class HeadlessPermissionPlugin final : public PermissionPlugin {
public:
    bool hasPermission(const std::string& permission) override;
    bool isPermissionDeniedForever(const std::string& permission) override;
    void requestPermission(const std::string& permission) override;

    void answerNext(PermissionAnswer answer);

    const std::vector<std::string>& requests() const { return requests_; }
    void clear();

private:
    void answer(PermissionAnswer answer, const std::string& permission);

    std::set<std::string, std::less<>> granted_;
    std::set<std::string, std::less<>> deniedForever_;
    std::deque<PermissionAnswer> told_;
    std::deque<std::string> waiting_;
    std::vector<std::string> requests_;
};

// The stand-in in use, or nullptr when a front end set another plug-in.
HeadlessPermissionPlugin* headlessPermissionPlugin();

// The desktop has no runtime permissions: everything is permitted, and a request is granted.
class PermittingPermissionPlugin final : public PermissionPlugin {
public:
    bool hasPermission(const std::string&) override { return true; }
    bool isPermissionDeniedForever(const std::string&) override { return false; }
    void requestPermission(const std::string& permission) override {
        postPermissionAnswer(PermissionAnswer::Granted, permission);
    }
};

} // namespace tp
