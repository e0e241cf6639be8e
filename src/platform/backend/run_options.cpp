/*
 * Settles a run's language, where a given tag is used without asking the environment's locale, and
 * its log, whose file lands in the data folder verbose or not.
 */
#include "platform/backend/run_options.h"

#include "platform/core/engine.h"
#include "platform/core/language_tag.h"

namespace engine {

std::string SystemLanguageOf(const HeadlessOptions& options) {
    return options.language ? LanguageOfTag(*options.language)
                            : LanguageOfLocale(EnvironmentLocale());
}

void RouteLog(Engine& engine, const HeadlessOptions& options,
              const std::filesystem::path& dataFolder) {
    engine.log().echoPlainLines = options.verbose;
    engine.log().KeepInFile(dataFolder / LogFileName);
}

}  // namespace engine
