#pragma once

#include "base/Error.h"
#include "widgets/Prompts.h"

#include <exception>
#include <utility>

// Runs one command; an error or a refusal ends the command and its message is shown. Nothing
// crosses into Qt's event loop. False when the command did not run to its end.
template <typename F> bool runCommand(F&& command)
{
    try {
        std::forward<F>(command)();
        return true;
    } catch (const VelmoraRefusal& refusal) {
        // A refusal the user chose has nothing more to tell.
        if (!refusal.message().isEmpty())
            prompts().message(refusal.message());
    } catch (const std::exception& e) {
        prompts().error(errorText(e));
    } catch (...) {
        prompts().error(QStringLiteral("Nastala neznámá chyba."));
    }
    return false;
}

// A slot that runs a member function as a command.
template <typename T> auto guarded(T* object, void (T::*handler)())
{
    return [object, handler] { runCommand([&] { (object->*handler)(); }); };
}
