#include "replay/BrowserFiles.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/Engine.h"

namespace {

std::function<void()> g_chosen;

// A link to the bytes, clicked: the browser saves them under the name.
EM_JS(void, brastovel_offer_file, (const char* path, const char* name), {
  var data = FS.readFile(UTF8ToString(path));
  var url = URL.createObjectURL(new Blob([data], {type : 'application/octet-stream'}));
  var a = document.createElement('a');
  a.href = url;
  a.download = UTF8ToString(name);
  a.style.display = 'none';
  document.body.appendChild(a);
  a.click();
  setTimeout(function() { URL.revokeObjectURL(url); a.remove(); }, 10000);
});

// The browser's file picker, from a press the page itself sees ending on the rectangle (in
// the canvas's pixels); the chosen file's bytes go to path.
EM_JS(void, brastovel_arm_picker, (float x, float y, float w, float h, const char* path), {
  var target = UTF8ToString(path);
  var canvas = Module['canvas'];
  if (Module['pickerArmed']) document.removeEventListener('click', Module['pickerArmed'], true);
  Module['pickerArmed'] = function(e) {
    var r = canvas.getBoundingClientRect();
    var px = (e.clientX - r.left) * canvas.width / r.width, py = (e.clientY - r.top) * canvas.height / r.height;
    if (px < x || px > x + w || py < y || py > y + h) return;
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.replay';
    input.style.display = 'none';
    input.addEventListener('change', function() {
      var f = input.files && input.files[0];
      input.remove();
      if (!f) return;
      f.arrayBuffer().then(function(b) {
        FS.writeFile(target, new Uint8Array(b));
        Module['_brastovel_file_chosen']();
      });
    });
    document.body.appendChild(input);
    input.click();
  };
  document.addEventListener('click', Module['pickerArmed'], true);
});

EM_JS(void, brastovel_disarm_picker, (), {
  if (Module['pickerArmed']) document.removeEventListener('click', Module['pickerArmed'], true);
  Module['pickerArmed'] = null;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void brastovel_file_chosen() {
  // From the page's own event, outside the main loop: the game hears of it at a frame's start.
  if (eng::Engine* e = eng::Engine::currentOrNull())
    if (g_chosen) e->mainQueue().post(g_chosen);
}

namespace replay::browser {

bool available() { return true; }
void download(const std::string& path, const std::string& name) { brastovel_offer_file(path.c_str(), name.c_str()); }
void armPicker(float x, float y, float w, float h, const std::string& path, std::function<void()> chosen) {
  g_chosen = std::move(chosen);
  brastovel_arm_picker(x, y, w, h, path.c_str());
}
void disarmPicker() {
  g_chosen = nullptr;
  brastovel_disarm_picker();
}

}  // namespace replay::browser

#else

namespace replay::browser {

bool available() { return false; }
void download(const std::string&, const std::string&) {}
void armPicker(float, float, float, float, const std::string&, std::function<void()>) {}
void disarmPicker() {}

}  // namespace replay::browser

#endif
