// The context of a provider that owns stores: its value is set once and
// never changes while the provider lives, so a change re-renders only the
// components that subscribe to the part they read, and React has no tree to
// search for them.
import { createContext, useContext, type Provider } from "react";

/** The provider component of the context and the hook that reads it; `hook`
 *  and `provider` name the public pair in the error for a reader outside. */
export function createStoreContext<T>(hook: string, provider: string): [Provider<T | null>, () => T] {
  const Context = createContext<T | null>(null);
  const useStoreContext = (): T => {
    const value = useContext(Context);
    if (!value) throw new Error(`${hook} must be used within ${provider}`);
    return value;
  };
  return [Context.Provider, useStoreContext];
}
