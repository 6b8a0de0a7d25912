// Runs inside the core's module, before it loads its WebAssembly. The
// WebAssembly is in this very script, as a data: address; the loader would
// first try to fetch() that address, which the page's Content-Security-Policy
// refuses (it allows no connection at all), and only then decode it. Decode
// it straight away instead, natively where the engine can, and compile it
// at once, in this task: the module is small (far below what a browser
// compiles synchronously on its main thread), and ready before the page's
// first frame, that frame can show the result of a shared address rather
// than a frame without it and a second frame with it.
Module['instantiateWasm'] = function (imports, receiveInstance) {
    var bytes = typeof Uint8Array['fromBase64'] == 'function'
        ? Uint8Array['fromBase64'](wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1))
        : tryParseAsDataURI(wasmBinaryFile);
    // The instruction's address (address-view.js loads this script after
    // the first frame) needs no result in a frame soon: compiled off the
    // main thread there, the page stays free for whoever types meanwhile.
    if (typeof document == 'object' && !document.documentElement.classList.contains('result-address')) {
        WebAssembly.instantiate(bytes, imports).then(function (made) {
            receiveInstance(made['instance'], made['module']);
        }, abort);
        return {};
    }
    try {
        var module = new WebAssembly.Module(bytes);
        receiveInstance(new WebAssembly.Instance(module, imports), module);
    } catch (error) {
        abort(error);
    }
    return {};
};
