package org.rabbitrun.game;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Map;

/**
 * Loads the library in a JVM, starts the game through its native entries and checks the
 * start-up, a recreated drawing surface, and a trip to the background on the title screen.
 */
public final class NativeBridgeTest {
    private static int failures = 0;

    private static Map<String, Long> state() {
        Map<String, Long> values = new HashMap<>();
        for (String pair : NativeBridge.nativeStateReport().split(" ")) {
            String[] kv = pair.split("=");
            values.put(kv[0], Long.parseLong(kv[1]));
        }
        return values;
    }

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what + "  [" + NativeBridge.nativeStateReport() + "]");
        if (!ok) failures++;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) NativeBridge.nativeFrame(1f / 60f);
    }

    public static void main(String[] args) throws Exception {
        Path save = Files.createTempDirectory("rabbitrun-jvm");
        NativeBridge.nativeSetPaths(args[0], save.toString());
        NativeBridge.nativeSetLanguage("en");

        // A device surface of another size than the design screen.
        NativeBridge.nativeInit(1280, 720);
        frames(30);
        Map<String, Long> s = state();
        check(s.get("apps") == 1 && s.get("running") == 1, "first init starts the game on a scene");
        check(s.get("frames") >= 30 && s.get("textures") > 0, "frames run and pictures are loaded");
        check(s.get("gameStart") == 0, "the game opens on the title screen");
        long textures = s.get("textures");

        NativeBridge.nativeInit(1280, 720);
        frames(5);
        s = state();
        check(s.get("apps") == 1 && s.get("restores") == 1, "second init restores, no second app");
        check(s.get("textures") == textures && s.get("running") == 1, "textures restored, scene kept");

        NativeBridge.nativeOnPause();
        long before = state().get("frames");
        frames(10);
        s = state();
        check(s.get("paused") == 1, "background on the title screen pauses the engine");
        check(s.get("frames") == before + 10, "a paused engine still runs its frames (drawing)");
        NativeBridge.nativeOnResume();
        frames(2);
        check(state().get("paused") == 0, "foreground resumes the engine");

        // A tap on an empty spot of the title screen changes nothing fatal.
        NativeBridge.nativeTouchesBegin(0, 640, 100);
        NativeBridge.nativeTouchesEnd(0, 640, 100);
        NativeBridge.nativeKeyMenu();
        frames(2);
        check(!NativeBridge.nativeHasEnded(), "the menu key does nothing");
        NativeBridge.nativeKeyBack();
        check(NativeBridge.nativeHasEnded(), "the back key ends the game");

        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed");
    }
}
