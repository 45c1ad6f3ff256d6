#pragma once

#include "SFSE/Interfaces.h"

#define VPE_EXPORT extern "C" __attribute__((visibility("default")))

// The loader's entry: true keeps the plugin loaded.
VPE_EXPORT bool SFSEPlugin_Load(const SFSE::LoadInterfaceData* a_sfse);
VPE_EXPORT const SFSE::PluginVersionData SFSEPlugin_Version;

// The listener for the loader's messages; acts on the post-data-load message only.
void HandleOnPostDataLoad(SFSE::MessagingMessage* a_message);
