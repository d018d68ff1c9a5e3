/*
 * Carries text and numbers between C++ and the page's JavaScript. Outgoing strings are decoded
 * with UTF8ToString during the call, so the C++ buffers need to live no longer than that, and the
 * results land in fields of Module. Hooks such as onFirstFrame and showNotice run only if the page
 * has defined them. A parameter's text comes back in heap memory, which the C++ wrapper must free.
 */
#include "platform_web/web_page.h"

#include <emscripten.h>
#include <cstdlib>

// Returns 0 when the parameter is absent, otherwise a malloc'd, null-terminated copy that the
// caller owns. The size is counted in UTF-8 bytes plus one, since a JavaScript string's length
// counts UTF-16 units.
EM_JS(char*, tavrin_page_param, (const char* name, int presenceOnly), {
  const params = new URLSearchParams(window.location.search);
  const key = UTF8ToString(name);
  if (!params.has(key)) return 0;
  const value = presenceOnly ? "1" : params.get(key);
  const size = lengthBytesUTF8(value) + 1;
  const out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});

// The state is written last, so whoever waits for tavrinState to appear finds the size and the
// output already set.
EM_JS(void, tavrin_publish_script_result, (const char* state, const char* output, float formW, float formH), {
  Module.tavrinFormSize = [formW, formH];
  Module.tavrinScriptOutput = UTF8ToString(output);
  Module.tavrinState = UTF8ToString(state);
});

EM_JS(void, tavrin_mark_phase, (const char* name), {
  (Module.tavrinPhases = Module.tavrinPhases || {})[UTF8ToString(name)] = performance.now();
});

// The time is kept from the first call alone, but the hook runs on every call.
EM_JS(void, tavrin_mark_first_frame, (), {
  if (Module.tavrinFirstFrameMs === undefined) Module.tavrinFirstFrameMs = performance.now();
  if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, tavrin_mark_sound_opened, (double ms, double makingMs), {
  Module.tavrinSoundMakeMs = makingMs;
  Module.tavrinSoundOpenMs = ms;
});

EM_JS(void, tavrin_show_sound_state, (const char* message), {
  const text = UTF8ToString(message);
  Module.tavrinSoundState = text;
  console.warn("tavrin: " + text);
});

EM_JS(void, tavrin_show_notice, (const char* message), {
  const text = UTF8ToString(message);
  (Module.tavrinNotices = Module.tavrinNotices || []).push(text);
  console.warn("tavrin: " + text);
  if (Module.showNotice) Module.showNotice(text);
});

EM_JS(void, tavrin_show_waiting, (const char* message), {
  const text = UTF8ToString(message);
  Module.tavrinWaiting = text;
  if (Module.showWaiting) Module.showWaiting(text);
});

EM_JS(void, tavrin_show_error, (const char* message), {
  const text = UTF8ToString(message);
  console.error("tavrin: " + text);
  if (Module.showMessage) Module.showMessage(text);
});

EM_JS(int, tavrin_open_link, (const char* url), {
  return window.open(UTF8ToString(url), "_blank", "noopener,noreferrer") ? 1 : 0;
});

namespace platform_web {

std::string PageParam(const char* name) {
  char* value = tavrin_page_param(name, 0);
  if (!value) return {};
  std::string s(value);
  std::free(value);
  return s;
}

// Tells a bare parameter from a missing one: for ?seed= this is true, while PageParam gives "" in
// both cases.
bool HasPageParam(const char* name) {
  char* value = tavrin_page_param(name, 1);
  std::free(value);
  return value != nullptr;
}

void PublishScriptResult(const std::string& state, const std::string& output, float formW, float formH) {
  tavrin_publish_script_result(state.c_str(), output.c_str(), formW, formH);
}

void MarkPhase(const char* name) { tavrin_mark_phase(name); }

void MarkFirstFrame() { tavrin_mark_first_frame(); }

void MarkSoundOpened(double ms, double makingMs) { tavrin_mark_sound_opened(ms, makingMs); }

void ShowSoundState(const std::string& message) { tavrin_show_sound_state(message.c_str()); }

void ShowNotice(const std::string& message) { tavrin_show_notice(message.c_str()); }

void ShowWaiting(const std::string& message) { tavrin_show_waiting(message.c_str()); }

void ShowError(const std::string& message) { tavrin_show_error(message.c_str()); }

bool OpenLink(const std::string& url) { return tavrin_open_link(url.c_str()) != 0; }

}  // namespace platform_web
