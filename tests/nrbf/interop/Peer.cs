// The profile classes as a .NET program declares them, written and read by the runtime's own
// binary formatter, so that our reader and writer can be checked against it.
//
//   mono Peer.exe gen COUNT SEED DIR    writes DIR/p<i>.dat and DIR/p<i>.json (the values)
//   mono Peer.exe check COUNT DIR PREFIX
//                                       reads DIR/PREFIX<i>.dat and compares it with DIR/p<i>.json
//
// The JSON text is compact with keys in member order, as the save tool's dump prints it.
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class LocationData {
    public bool storyPlayed;
    public bool locationUnlocked;
    public int maxEnemyDefeatedIndex;
    public int[] enemyDefeated = new int[10];
}

[Serializable]
public class PlayerData {
    public int level;
    public int xp;
    public int weaponLevel;
    public int shieldLevel;
    public int[] actions = new int[4];
    public int enemiesSlain;
    public int enemiesEncountered;
    public bool prologShown;
    public LocationData[] locaitonData = new LocationData[10];
    public bool soundMusic;
    public bool soundFX;
    public bool[] achievements = new bool[61];
    public int[] spellsCast = new int[4];
    public int numOfRewards;
}

// Maps the classes of whatever library wrote the file onto this program's own.
sealed class AnyLibraryBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        Type own = typeof(PlayerData).Assembly.GetType(typeName);
        return own;  // null: the formatter's own lookup (system types)
    }
}

static class Peer {
    static int Pick(Random r, int i) {
        switch (r.Next(6)) {
            case 0: return int.MinValue;
            case 1: return int.MaxValue;
            case 2: return r.Next(-3, 4);
            case 3: return r.Next(0, 100);
            default:
                byte[] b = new byte[4];
                r.NextBytes(b);
                return BitConverter.ToInt32(b, 0);
        }
    }

    static int Value(Random r, int profile) {
        if (profile == 1) return int.MinValue;
        if (profile == 2) return int.MaxValue;
        if (profile == 0) return 0;
        return Pick(r, profile);
    }

    static bool Flag(Random r, int profile) {
        if (profile == 0) return false;
        if (profile == 1 || profile == 2) return true;
        return r.Next(2) == 1;
    }

    static PlayerData Make(Random r, int profile) {
        var d = new PlayerData();
        d.level = Value(r, profile);
        d.xp = Value(r, profile);
        d.weaponLevel = Value(r, profile);
        d.shieldLevel = Value(r, profile);
        for (int i = 0; i < 4; i++) d.actions[i] = Value(r, profile);
        d.enemiesSlain = Value(r, profile);
        d.enemiesEncountered = Value(r, profile);
        d.prologShown = Flag(r, profile);
        for (int i = 0; i < 10; i++) {
            var l = new LocationData();
            l.storyPlayed = Flag(r, profile);
            l.locationUnlocked = Flag(r, profile);
            l.maxEnemyDefeatedIndex = Value(r, profile);
            for (int k = 0; k < 10; k++) l.enemyDefeated[k] = Value(r, profile);
            d.locaitonData[i] = l;
        }
        d.soundMusic = Flag(r, profile);
        d.soundFX = Flag(r, profile);
        for (int i = 0; i < 61; i++) d.achievements[i] = Flag(r, profile);
        for (int i = 0; i < 4; i++) d.spellsCast[i] = Value(r, profile);
        d.numOfRewards = Value(r, profile);
        return d;
    }

    static string B(bool v) { return v ? "true" : "false"; }

    static string Ints(int[] a) {
        var s = new StringBuilder("[");
        for (int i = 0; i < a.Length; i++) s.Append(i == 0 ? "" : ",").Append(a[i]);
        return s.Append("]").ToString();
    }

    static string Bools(bool[] a) {
        var s = new StringBuilder("[");
        for (int i = 0; i < a.Length; i++) s.Append(i == 0 ? "" : ",").Append(B(a[i]));
        return s.Append("]").ToString();
    }

    static string Json(PlayerData d) {
        var s = new StringBuilder();
        s.Append("{\"level\":").Append(d.level);
        s.Append(",\"xp\":").Append(d.xp);
        s.Append(",\"weaponLevel\":").Append(d.weaponLevel);
        s.Append(",\"shieldLevel\":").Append(d.shieldLevel);
        s.Append(",\"actions\":").Append(Ints(d.actions));
        s.Append(",\"enemiesSlain\":").Append(d.enemiesSlain);
        s.Append(",\"enemiesEncountered\":").Append(d.enemiesEncountered);
        s.Append(",\"prologShown\":").Append(B(d.prologShown));
        s.Append(",\"locaitonData\":[");
        for (int i = 0; i < d.locaitonData.Length; i++) {
            LocationData l = d.locaitonData[i];
            s.Append(i == 0 ? "" : ",");
            s.Append("{\"storyPlayed\":").Append(B(l.storyPlayed));
            s.Append(",\"locationUnlocked\":").Append(B(l.locationUnlocked));
            s.Append(",\"maxEnemyDefeatedIndex\":").Append(l.maxEnemyDefeatedIndex);
            s.Append(",\"enemyDefeated\":").Append(Ints(l.enemyDefeated)).Append("}");
        }
        s.Append("]");
        s.Append(",\"soundMusic\":").Append(B(d.soundMusic));
        s.Append(",\"soundFX\":").Append(B(d.soundFX));
        s.Append(",\"achievements\":").Append(Bools(d.achievements));
        s.Append(",\"spellsCast\":").Append(Ints(d.spellsCast));
        s.Append(",\"numOfRewards\":").Append(d.numOfRewards);
        return s.Append("}").ToString();
    }

    static int Main(string[] args) {
        System.Threading.Thread.CurrentThread.CurrentCulture = System.Globalization.CultureInfo.InvariantCulture;
        if (args.Length == 4 && args[0] == "gen") {
            int count = int.Parse(args[1]);
            var r = new Random(int.Parse(args[2]));
            var f = new BinaryFormatter();
            for (int i = 0; i < count; i++) {
                PlayerData d = Make(r, i);
                using (var file = File.Create(Path.Combine(args[3], "p" + i + ".dat"))) f.Serialize(file, d);
                File.WriteAllText(Path.Combine(args[3], "p" + i + ".json"), Json(d) + "\n");
            }
            return 0;
        }
        if (args.Length == 4 && args[0] == "check") {
            int count = int.Parse(args[1]);
            var f = new BinaryFormatter();
            f.Binder = new AnyLibraryBinder();
            int bad = 0;
            for (int i = 0; i < count; i++) {
                string dat = Path.Combine(args[2], args[3] + i + ".dat");
                string expected = File.ReadAllText(Path.Combine(args[2], "p" + i + ".json")).TrimEnd('\n');
                string got;
                try {
                    using (var file = File.OpenRead(dat)) got = Json((PlayerData)f.Deserialize(file));
                } catch (Exception e) {
                    got = "error: " + e.Message;
                }
                if (got != expected) {
                    if (bad++ < 3) Console.Error.WriteLine(dat + ": read back differently:\n  " + got + "\n  expected " + expected);
                }
            }
            if (bad > 0) {
                Console.Error.WriteLine(bad + " of " + count + " files differ");
                return 1;
            }
            Console.WriteLine(count + " files read back exactly");
            return 0;
        }
        Console.Error.WriteLine("usage: Peer.exe gen COUNT SEED DIR | check COUNT DIR PREFIX");
        return 2;
    }
}
