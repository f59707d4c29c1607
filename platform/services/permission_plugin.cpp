// The permission plug-in slot, its answers, and the headless stand-in.
#include <platform/services/permission_plugin.h>
#include <platform/services/platform_messages.h>

namespace tp {

// Turns permission answers into plug-in messages and holds the plug-in that game code asks. The
// headless plug-in pairs requests with told answers, first to first, through two queues. Each
// pairing updates the remembered permissions and then posts a message, so the requester hears the
// result later from the main thread queue and not from the call itself.
std::optional<PermissionAnswer> parsePermissionAnswer(std::string_view text) {
    if (text == "granted")
        return PermissionAnswer::Granted;
    if (text == "denied-once")
        return PermissionAnswer::DeniedOnce;
    if (text == "denied-forever")
        return PermissionAnswer::DeniedForever;
    return std::nullopt;
}

std::string_view permissionAnswerMessage(PermissionAnswer answer) {
    switch (answer) {
    case PermissionAnswer::Granted:
        return PermissionPlugin::kGrantedMessage;
    case PermissionAnswer::DeniedOnce:
        return PermissionPlugin::kDeniedOnceMessage;
    case PermissionAnswer::DeniedForever:
        return PermissionPlugin::kDeniedForeverMessage;
    }
    // A value outside the enumerators reads as the denial that leaves nothing remembered.
    return PermissionPlugin::kDeniedOnceMessage;
}

void postPermissionAnswer(PermissionAnswer answer, const std::string& permission) {
    PlatformMessages::instance().post(PermissionPlugin::kReceiverObject,
                                      std::string(permissionAnswerMessage(answer)), permission);
}

namespace {

std::unique_ptr<PermissionPlugin>& slot() {
    static std::unique_ptr<PermissionPlugin> plugin;
    return plugin;
}

} // namespace

PermissionPlugin& permissionPlugin() {
    auto& plugin = slot();
    if (!plugin)
        plugin = std::make_unique<HeadlessPermissionPlugin>();
    return *plugin;
}

// Destroys the previous plug-in, so a reference kept from permissionPlugin() must not be used
// after this.
void setPermissionPlugin(std::unique_ptr<PermissionPlugin> plugin) {
    slot() = std::move(plugin);
}

HeadlessPermissionPlugin* headlessPermissionPlugin() {
    return dynamic_cast<HeadlessPermissionPlugin*>(&permissionPlugin());
}

bool HeadlessPermissionPlugin::hasPermission(const std::string& permission) {
    return granted_.contains(permission);
}

bool HeadlessPermissionPlugin::isPermissionDeniedForever(const std::string& permission) {
    return deniedForever_.contains(permission);
}

// Each request is recorded and takes an answer, even for a permission already granted.
void HeadlessPermissionPlugin::requestPermission(const std::string& permission) {
    requests_.push_back(permission);
    if (told_.empty()) {
        waiting_.push_back(permission);
        return;
    }
    const PermissionAnswer next = told_.front();
    told_.pop_front();
    answer(next, permission);
}

// At most one of told_ and waiting_ holds anything: each is filled only while the other is empty.
// With requests A and B waiting, the first call answers A and the second B.
void HeadlessPermissionPlugin::answerNext(PermissionAnswer next) {
    if (waiting_.empty()) {
        told_.push_back(next);
        return;
    }
    // A copy, since pop_front destroys the queued string.
    const std::string permission = waiting_.front();
    waiting_.pop_front();
    answer(next, permission);
}

// The sets change before the message is posted, so a handler that asks hasPermission sees the new
// state. DeniedOnce changes neither set.
void HeadlessPermissionPlugin::answer(PermissionAnswer next, const std::string& permission) {
    if (next == PermissionAnswer::Granted) {
        granted_.insert(permission);
        deniedForever_.erase(permission);
    } else if (next == PermissionAnswer::DeniedForever) {
        deniedForever_.insert(permission);
    }
    postPermissionAnswer(next, permission);
}

void HeadlessPermissionPlugin::clear() {
    granted_.clear();
    deniedForever_.clear();
    told_.clear();
    waiting_.clear();
    requests_.clear();
}

} // namespace tp
